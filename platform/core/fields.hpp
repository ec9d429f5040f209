/*
 * Turns fields of many types into one simple value type, so a component can be shown without
 * knowing its class. Reflect::field stores a getter for each listed member; run on a behaviour, it
 * reads the member, converts it with the matching toField and adds the result to a FieldWriter.
 * The results are copies and do not follow later changes.
 */
#pragma once
// What the inspector shows of a component: its fields by name and value.
// Behaviours list fields in reflect(); engine components write theirs in
// describeFields(). References show as the referred object's name.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/handles.hpp"
#include "platform/core/math.hpp"
#include "platform/core/message.hpp"

namespace platform {

// kind tells which one member counts; the others keep their defaults. The factories below set both
// together.
struct FieldValue {
    enum class Kind { Null, Bool, Number, Text, List } kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<FieldValue> list;

    static FieldValue null() { return {}; }
    static FieldValue of(bool b) {
        FieldValue v;
        v.kind = Kind::Bool;
        v.boolean = b;
        return v;
    }
    static FieldValue num(double d) {
        FieldValue v;
        v.kind = Kind::Number;
        v.number = d;
        return v;
    }
    static FieldValue str(std::string s) {
        FieldValue v;
        v.kind = Kind::Text;
        v.text = std::move(s);
        return v;
    }
    static FieldValue listOf(std::vector<FieldValue> items) {
        FieldValue v;
        v.kind = Kind::List;
        v.list = std::move(items);
        return v;
    }
};

class FieldWriter {
public:
    // Keeps the order of the calls and does not merge equal names.
    void add(std::string_view name, FieldValue v) { fields_.emplace_back(std::string(name), std::move(v)); }
    const std::vector<std::pair<std::string, FieldValue>>& fields() const { return fields_; }

private:
    std::vector<std::pair<std::string, FieldValue>> fields_;
};

// Conversions for the field types the game uses.
std::string objectName(const GameObject* o);  // object.cpp
struct Prefab;
std::string prefabName(const Prefab* p);      // prefab.cpp

// Separate from the number template, which excludes bool, so that a flag shows as true and not as
// 1.
inline FieldValue toField(bool b) { return FieldValue::of(b); }
template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
FieldValue toField(N n) {
    // Whole numbers are exact up to 2^53; larger 64-bit ones may be rounded.
    return FieldValue::num(static_cast<double>(n));
}
inline FieldValue toField(const std::string& s) { return FieldValue::str(s); }
inline FieldValue toField(Vec2 v) { return FieldValue::listOf({toField(v.x), toField(v.y)}); }
inline FieldValue toField(Vec3 v) { return FieldValue::listOf({toField(v.x), toField(v.y), toField(v.z)}); }
inline FieldValue toField(Color c) {
    return FieldValue::listOf({toField(c.r), toField(c.g), toField(c.b), toField(c.a)});
}
inline FieldValue toField(const Obj& o) {
    // A removed object shows as Null, just like a handle that was never set.
    return o ? FieldValue::str(objectName(o.get())) : FieldValue::null();
}
template <class T>
FieldValue toField(const Ref<T>& r) {
    // Shows the name of the owning object, not the component's type.
    return toField(r.object());
}
inline FieldValue toField(const std::shared_ptr<const Prefab>& p) {
    return p ? FieldValue::str(prefabName(p.get())) : FieldValue::null();
}
template <class X>
FieldValue toField(const std::vector<X>& xs) {
    std::vector<FieldValue> items;
    // Converts element by element, so a removed object in a list leaves a Null in its place and
    // the positions hold. An empty list stays a List.
    for (const auto& x : xs) items.push_back(toField(x));
    return FieldValue::listOf(std::move(items));
}
template <class X, std::size_t N>
FieldValue toField(const std::array<X, N>& xs) {
    std::vector<FieldValue> items;
    for (const auto& x : xs) items.push_back(toField(x));
    return FieldValue::listOf(std::move(items));
}

template <class T>
template <class F>
Reflect<T>& Reflect<T>::field(std::string_view name, F T::*member) {
    // Captures the member pointer, not a value, so each run reads the current state. The name is
    // copied because the view may not outlive this call. The cast is unchecked: the getter must
    // only be run on a T.
    info_.fields.push_back({std::string(name), [member, n = std::string(name)](const Behaviour& b, FieldWriter& w) {
                                w.add(n, toField(static_cast<const T&>(b).*member));
                            }});
    return *this;
}

}  // namespace platform

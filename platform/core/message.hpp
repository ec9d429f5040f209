#pragma once
// Messages by name and the per-class tables that answer them.
//
// Delivery rules (Engine::send):
// - Synchronous: every receiver runs to its end before send returns, so a
//   receiver may send further messages that are delivered inside the first.
// - Delivered to every behaviour on the target whose class answers that name
//   with that argument shape (none, int, float, text), in the order the
//   behaviours sit on the object; disabled behaviours receive it too.
// - A target that is hidden receives nothing. A message that no behaviour
//   answers is logged as an error and ignored; the sender continues.
// - Sending to an empty handle ("none") throws NoneError: the sending step ends.
//
// A message is declared once as a token that carries its argument type
// (void, int, float or std::string), and both the sender and the handler take
// the token, so a misspelt name or a wrong argument does not compile:
//   inline constexpr platform::Message<int> KojiDijalog{"KojiDijalog"};
//   send(find("Dijalozi"), KojiDijalog, 2);
//   static void reflect(platform::Reflect<KontrolaDijaloga>& r) {
//       r.message(KojiDijalog, &KontrolaDijaloga::KojiDijalog);
//       r.field("dijalozi", &KontrolaDijaloga::dijalozi);
//   }
// What arrives as text (host callbacks, the script runner) goes by name
// through Engine::send and finds the same handlers.
//
// A delayed self-call is declared the same way, bound to its class: only that
// class can register its handler and schedule it (Script<T>::invoke).
//   inline constexpr platform::SelfCall<Loader> UcitajGlavnu{"UcitajGlavnu"};
//   r.message(UcitajGlavnu, &Loader::UcitajGlavnu);
//   invoke(UcitajGlavnu, 0.2);

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <variant>
#include <vector>

namespace platform {

class Behaviour;
class FieldWriter;

using MessageArg = std::variant<std::monostate, int, float, std::string>;

enum class ArgShape { None = 0, Int = 1, Float = 2, Text = 3 };

inline ArgShape shapeOf(const MessageArg& a) { return static_cast<ArgShape>(a.index()); }
const char* shapeName(ArgShape s);
std::string describeArg(const MessageArg& a);

struct MessageHandler {
    ArgShape shape;
    std::function<void(Behaviour&, const MessageArg&)> call;
};

struct FieldInfo {
    std::string name;
    std::function<void(const Behaviour&, FieldWriter&)> write;
};

struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct ClassInfo {
    std::string name;
    int executionOrder = 0;
    // Whether the class has its own update and fixedUpdate, for objects of
    // exactly `type`: the frame visits only behaviours that do something there.
    const std::type_info* type = nullptr;
    bool updates = true;
    bool fixedUpdates = true;
    // Several shapes may share one name.
    std::unordered_map<std::string, std::vector<MessageHandler>, StringHash, std::equal_to<>> handlers;
    std::vector<FieldInfo> fields;

    const MessageHandler* find(std::string_view message, ArgShape shape) const;
};

// A message name with its argument type; void for none.
template <class A>
struct Message {
    static_assert(std::is_void_v<A> || std::is_same_v<A, int> || std::is_same_v<A, float> ||
                      std::is_same_v<A, std::string>,
                  "a message carries nothing, an int, a float or a text");
    using Arg = A;
    std::string_view name;
};

// A no-argument method of class T that T calls on itself after a delay.
template <class T>
struct SelfCall {
    std::string_view name;
};

namespace detail {
template <class A>
struct ArgTraits;
template <>
struct ArgTraits<int> {
    static constexpr ArgShape shape = ArgShape::Int;
    static int get(const MessageArg& a) { return std::get<int>(a); }
};
template <>
struct ArgTraits<float> {
    static constexpr ArgShape shape = ArgShape::Float;
    static float get(const MessageArg& a) { return std::get<float>(a); }
};
template <>
struct ArgTraits<std::string> {
    static constexpr ArgShape shape = ArgShape::Text;
    static const std::string& get(const MessageArg& a) { return std::get<std::string>(a); }
};
template <>
struct ArgTraits<const std::string&> : ArgTraits<std::string> {};
}  // namespace detail

template <class T>
class Reflect {
public:
    explicit Reflect(ClassInfo& info) : info_(info) {}

    // A handler for a declared message; its parameter must be the message's type.
    template <class R>
    Reflect& message(Message<void> m, R (T::*fn)()) {
        return message(m.name, fn);
    }
    template <class A, class R, class P>
        requires std::is_same_v<std::remove_cvref_t<P>, A>
    Reflect& message(Message<A> m, R (T::*fn)(P)) {
        return message(m.name, fn);
    }
    // A delayed self-call's handler: a method of this class with no argument.
    template <class R>
    Reflect& message(SelfCall<T> c, R (T::*fn)()) {
        return message(c.name, fn);
    }
    // Handlers by name: test spies, and what only the script runner sends.
    // A handler with no argument.
    template <class R>
    Reflect& message(std::string_view name, R (T::*fn)()) {
        info_.handlers[std::string(name)].push_back(
            {ArgShape::None, [fn](Behaviour& b, const MessageArg&) { (void)(static_cast<T&>(b).*fn)(); }});
        return *this;
    }
    // A handler with one int, float or text argument.
    template <class R, class A>
    Reflect& message(std::string_view name, R (T::*fn)(A)) {
        using Traits = detail::ArgTraits<A>;
        info_.handlers[std::string(name)].push_back(
            {Traits::shape, [fn](Behaviour& b, const MessageArg& a) { (void)(static_cast<T&>(b).*fn)(Traits::get(a)); }});
        return *this;
    }
    // A field shown by the inspector.
    template <class F>
    Reflect& field(std::string_view name, F T::*member);

private:
    ClassInfo& info_;
};

}  // namespace platform

#pragma once
// Process-wide flags: static fields of a behaviour class that keep their value
// across scene loads. Each registers itself under "Class.field" so tools can
// list, set and reset them all (the script runner's dump, `flag` and `relaunch`).
//
//   struct KontrolaRibe { static inline ProcessFlag<bool> KrajIgre{"KontrolaRibe.KrajIgre", false}; };

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/fields.hpp"

namespace platform {

class ProcessFlagBase {
public:
    explicit ProcessFlagBase(std::string name);
    virtual ~ProcessFlagBase();
    ProcessFlagBase(const ProcessFlagBase&) = delete;
    ProcessFlagBase& operator=(const ProcessFlagBase&) = delete;

    const std::string& name() const { return name_; }
    virtual FieldValue value() const = 0;
    // Parses `text` (true/false, a number, a text, or comma-separated numbers
    // for tables); false if it does not fit the flag's type.
    virtual bool setFromText(std::string_view text) = 0;
    // The value as setFromText reads it back exactly.
    virtual std::string text() const = 0;
    virtual void reset() = 0;

    // Every flag of the process, sorted by name.
    static std::vector<ProcessFlagBase*> all();
    static ProcessFlagBase* byName(std::string_view name);
    // Back to the values of a fresh process.
    static void resetAll();

private:
    std::string name_;
};

namespace detail {
std::string flagText(bool v);
std::string flagText(int v);
std::string flagText(float v);
std::string flagText(const std::string& v);
template <class X, std::size_t N>
std::string flagText(const std::array<X, N>& v) {
    std::string out;
    for (std::size_t i = 0; i < N; ++i) out += (i ? "," : "") + flagText(v[i]);
    return out;
}
bool parseFlagText(std::string_view text, bool& out);
bool parseFlagText(std::string_view text, int& out);
bool parseFlagText(std::string_view text, float& out);
bool parseFlagText(std::string_view text, std::string& out);
template <class X, std::size_t N>
bool parseFlagText(std::string_view text, std::array<X, N>& out) {
    std::array<X, N> parsed = out;
    std::size_t i = 0;
    while (!text.empty()) {
        auto comma = text.find(',');
        auto item = text.substr(0, comma);
        if (i >= N || !parseFlagText(item, parsed[i])) return false;
        ++i;
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = parsed;
    return true;
}
}  // namespace detail

template <class T>
class ProcessFlag final : public ProcessFlagBase {
public:
    ProcessFlag(std::string name, T initial) : ProcessFlagBase(std::move(name)), initial_(initial), value_(initial) {}

    operator const T&() const { return value_; }
    T& get() { return value_; }
    const T& get() const { return value_; }
    ProcessFlag& operator=(const T& v) {
        value_ = v;
        return *this;
    }
    template <class I>
    decltype(auto) operator[](I i) {
        return value_[static_cast<std::size_t>(i)];
    }
    template <class I>
    decltype(auto) operator[](I i) const {
        return value_[static_cast<std::size_t>(i)];
    }

    FieldValue value() const override { return toField(value_); }
    bool setFromText(std::string_view text) override { return detail::parseFlagText(text, value_); }
    std::string text() const override { return detail::flagText(value_); }
    void reset() override { value_ = initial_; }

private:
    T initial_;
    T value_;
};

}  // namespace platform

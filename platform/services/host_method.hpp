#pragma once
// A method of the host activity, as the game names it. The engine carries the
// name and knows none of them; the game declares each method once as a
// constant, and a name that no host could have (empty, too long, a space or
// a character outside printable ASCII: what a JNI method name cannot be)
// does not compile.

#include <cstddef>
#include <string_view>

namespace platform {

class HostMethod {
public:
    static constexpr std::size_t kMaxName = 128;

    consteval explicit HostMethod(std::string_view name) : name_(name) {
        if (!valid(name)) throw "a host method is named by 1 to 128 printable ASCII characters without spaces";
    }

    constexpr std::string_view name() const { return name_; }
    constexpr bool operator==(const HostMethod&) const = default;

    static constexpr bool valid(std::string_view name) {
        if (name.empty() || name.size() > kMaxName) return false;
        for (char c : name)
            if (c <= 0x20 || c >= 0x7f) return false;
        return true;
    }

private:
    std::string_view name_;
};

}  // namespace platform

#pragma once
// Numbers read from outside text (flags, scripts, recordings, options,
// assets): the whole text must be the number as std::from_chars reads it,
// the same under every locale. `out` changes only when it is.

#include <charconv>
#include <string_view>
#include <system_error>

namespace platform {

template <class N>
bool parseWhole(std::string_view text, N& out) {
    N v{};
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end) return false;
    out = v;
    return true;
}

}  // namespace platform

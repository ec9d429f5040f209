#pragma once
// Text leaves the game (log, dumps, files) as valid UTF-8: a byte that does
// not start or continue a well-formed sequence becomes U+FFFD. Overlong forms,
// surrogates and code points past U+10FFFF count as invalid.

#include <string>
#include <string_view>

namespace platform {

bool isValidUtf8(std::string_view text);
// Each maximal invalid subpart becomes one U+FFFD; valid text comes back unchanged.
std::string repairUtf8(std::string_view text);

}  // namespace platform

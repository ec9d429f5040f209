#pragma once
// A player's display name on a board: 1 to 24 code points of printable
// UTF-8 once blanks at both ends are trimmed; no control characters and no
// bidirectional controls (overrides, embeddings, isolates, marks), which
// could turn the rows of a board around. A name that breaks a rule is
// refused, never silently changed.

#include <optional>
#include <string>
#include <string_view>

namespace board {

inline constexpr int kMaxNameCodePoints = 24;

// The trimmed name, or nullopt when it is refused.
std::optional<std::string> displayName(std::string_view raw);

}  // namespace board

#pragma once
// The Thai label set's texts, by entry number (0 to 29), as the Thai asset has them.

#include <array>

namespace scenes {

const std::array<const char*, 33>& thaiEntryTexts();

}  // namespace scenes

#pragma once
// Files the game owns (its configuration, the share's picture) are written
// whole to a temporary file created exclusively beside them, then renamed
// into place: a link planted under either name is replaced, never followed,
// and a crash leaves the old file or the new one.

#include <string>
#include <string_view>

namespace platform {

// False, with `why`, when the file could not be written; the old one stays.
bool writeOwnedFile(const std::string& path, std::string_view content, std::string* why = nullptr);

}  // namespace platform

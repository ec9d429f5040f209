#pragma once
// The desktop's browser and share sheet.
// - Links open through SDL's URL opener, never through a shell. SDL only
//   starts xdg-open and reports success even when it is missing, so its
//   presence is checked first and a missing one is said.
// - A share puts the text on the clipboard and says where the picture was
//   saved (a desktop has no share sheet to hand the picture to).

#include <memory>

#include "platform/core/log.hpp"
#include "platform/services/browser.hpp"
#include "platform/services/share_sheet.hpp"

namespace platform {

class SdlBrowser : public Browser {
public:
    bool open(const std::string& url, Log& log) override;
};

class SdlShareSheet : public ShareSheet {
public:
    // A desktop has no subject line to fill: the text goes to the clipboard.
    ShareOutcome share(const std::string& subject, const std::string& text, const std::string& imagePath, Log& log) override;
};

// True when an executable of that name is on PATH.
bool onPath(const char* program);

}  // namespace platform

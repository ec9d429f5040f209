#pragma once
// The browser's own link opener and share sheet, for the game in a tab.
// - A link (already checked to be http or https by AppServices) opens in a
//   new tab, with no way back to this page (noopener).
// - A share hands the text and the picture to the browser's share sheet
//   where it has one; otherwise the picture is downloaded and the text put
//   on the clipboard.

#include "platform/services/browser.hpp"
#include "platform/services/share_sheet.hpp"

namespace platform {

class WebBrowser : public Browser {
public:
    bool open(const std::string& url, Log& log) override;
};

class WebShareSheet : public ShareSheet {
public:
    ShareOutcome share(const std::string& subject, const std::string& text, const std::string& imagePath, Log& log) override;
};

}  // namespace platform

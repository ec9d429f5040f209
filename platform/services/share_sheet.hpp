#pragma once
// The device's share sheet: a picture, a subject and a text handed to another app.

#include <string>

namespace platform {

class Log;

// What came of a share, for what the screen says of it.
enum class ShareOutcome {
    HandedOn,     // another app or the browser took it and shows it itself
    TextCopied,   // the picture is saved and the text is on the clipboard
    PictureOnly,  // the picture is saved; the clipboard took nothing
};

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Says on `log` what came of it.
    virtual ShareOutcome share(const std::string& subject, const std::string& text, const std::string& imagePath, Log& log) = 0;
};

}  // namespace platform

#pragma once
// The device's share sheet: a text and a picture handed to another app.

#include <string>

namespace platform {

class Log;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Says on `log` what came of it.
    virtual void share(const std::string& text, const std::string& imagePath, Log& log) = 0;
};

}  // namespace platform

#pragma once
// The device's share sheet: a picture, a subject and a text handed to another app.

#include <string>

namespace platform {

class Log;

class ShareSheet {
public:
    virtual ~ShareSheet() = default;
    // Says on `log` what came of it.
    virtual void share(const std::string& subject, const std::string& text, const std::string& imagePath, Log& log) = 0;
};

}  // namespace platform

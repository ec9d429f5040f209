#pragma once
// Opening a page in the device's browser. The app hands a backend only
// http and https links (AppServices::openLink checks them first).

#include <string>
#include <string_view>

namespace platform {

class Log;

class Browser {
public:
    virtual ~Browser() = default;
    // Says on `log` what came of it; false when no browser was started.
    virtual bool open(const std::string& url, Log& log) = 0;
};

// True for an absolute http or https URL with a host and nothing a shell or
// a terminal could take for something else (no blanks, no control bytes,
// no quotes; plain ASCII, as a percent-encoded link is).
bool isWebLink(std::string_view url);

}  // namespace platform

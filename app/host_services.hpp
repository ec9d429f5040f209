#pragma once
// The host activity and the service clients of one session, chosen by
// `--host`: the desktop's stand-ins, the scriptable test host, or none.

#include <map>
#include <memory>
#include <string>

#include "platform/core/log.hpp"
#include "platform/services/app_services.hpp"
#include "platform/services/crash_reporter.hpp"
#include "platform/hosts/desktop_host.hpp"
#include "platform/hosts/desktop_services.hpp"
#include "platform/hosts/online_board.hpp"
#include "platform/hosts/test_host.hpp"
#include "platform/hosts/test_services.hpp"

namespace app {

enum class HostKind { None, Test, Desktop };

// "desktop", "test" or "none"; false for anything else.
bool parseHostKind(std::string_view text, HostKind& out);
const char* hostKindName(HostKind kind);

struct HostSettings {
    HostKind kind = HostKind::None;
    // Social method -> page; the defaults stand in until a configuration names others.
    std::map<std::string, std::string> pages = defaultPages();
    double videoSeconds = 5;
    bool catchCrashes = false;  // fatal signals write a crash report (the binary only)
    bool boardInMemory = false;  // the data folder is only read: scores stay in memory
    // A host made by the app (the phone's JNI bridge): used as given, not owned; `kind` is then not read.
    platform::HostActivity* activity = nullptr;
    static std::map<std::string, std::string> defaultPages();
};

class HostServices {
public:
    // The desktop host opens its pages through `app`'s links.
    HostServices(const HostSettings& settings, const std::string& dataDir, platform::Log& log, platform::AppServices& app);
    ~HostServices();
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;

    platform::HostActivity& host() { return given_ ? *given_ : *host_; }
    platform::ServiceClients clients() const { return clients_; }
    // Set only for the kind that has them.
    platform::TestHost* testHost() { return test_; }
    platform::TestGameServices* testGames() { return testGames_; }
    platform::DesktopHost* desktopHost() { return desktop_; }
    // The online board's client, when the configuration names one (desktop host only).
    platform::OnlineGameServices* onlineGames() { return online_; }
    platform::CrashReporter* crashReporter() { return crash_.get(); }

private:
    platform::HostScreen screen_;
    std::unique_ptr<platform::HostActivity> host_;
    platform::HostActivity* given_ = nullptr;
    std::unique_ptr<platform::BannerAdClient> banner_;
    std::unique_ptr<platform::GameServicesClient> games_;
    std::unique_ptr<platform::CrashReporter> crash_;
    platform::ServiceClients clients_;
    platform::TestHost* test_ = nullptr;
    platform::TestGameServices* testGames_ = nullptr;
    platform::DesktopHost* desktop_ = nullptr;
    platform::OnlineGameServices* online_ = nullptr;
    platform::AppServices* app_ = nullptr;  // told to stop reporting shares here when this goes
};

}  // namespace app

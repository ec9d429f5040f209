#pragma once
// Service clients for runs without the platform's services: every operation
// is logged and nothing is ever shown, signed in or reported.

#include "platform/core/log.hpp"
#include "platform/services/host_activity.hpp"
#include "platform/services/service_clients.hpp"

namespace platform {

// A host that logs every call and never answers.
class NullHost : public HostActivity {
public:
    explicit NullHost(Log& log) : log_(log) {}

protected:
    void handle(const HostCall& c) override { log_.info("host call \"" + c.method + "\" (\"" + c.argument + "\"): no host"); }

private:
    Log& log_;
};

class NullBannerView : public BannerView {
public:
    void load(const BannerRequest&) override {}
    void show() override {}
    void hide() override {}
};

class NullBannerClient : public BannerAdClient {
public:
    std::unique_ptr<BannerView> create(std::string_view, BannerSize, BannerPosition) override {
        return std::make_unique<NullBannerView>();
    }
};

// Sign-ins and reports never complete; the board is never shown.
class NullGameServices : public GameServicesClient {
public:
    void setDebugLogging(bool) override {}
    void activate() override {}
    void signIn(std::function<void(bool)>) override {}
    void reportScore(std::int64_t, std::string_view, std::function<void(bool)>) override {}
    void showLeaderboard(std::string_view) override {}
};

// Nothing to start: the check passes and no crash is caught.
class NullCrashReporting : public CrashReportingClient {
public:
    DependencyStatus checkDependencies() override { return {true, "Available"}; }
    void createDefaultInstance() override {}
};

}  // namespace platform

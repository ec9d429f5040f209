#pragma once
// The platform's service clients besides the host activity: the banner ad
// client, the game-services (leaderboard) client and the app services that
// start crash reporting. They reach the engine in one struct, handed in at
// start beside the host, so the engine does not grow with each service.
//
// Outcomes that the real clients report "later, through a callback" are
// queued by the client and run on the main loop at its frame turn, each as a
// step of its own (ServiceClient::frame).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input.hpp"

namespace platform {

class Engine;

using Completion = std::function<void()>;

class ServiceClient {
public:
    virtual ~ServiceClient() = default;
    // Once a frame, after the host's turn: the client may draw, take the
    // pointer input, and hand back completions that are due.
    virtual void frame(Engine&, InputFrame& /*input*/, std::vector<Completion>& /*due*/) {}
};

// --- banner ads ----------------------------------------------------------------

enum class BannerSize { SmartBanner };  // full width, height adapted to the screen
enum class BannerPosition { Top, Bottom };

struct BannerRequest {
    std::vector<std::string> testDevices;
};

// The five events of a banner view; each may be left empty.
struct BannerEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

// A banner view; destroying it takes the banner off the screen for good.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void load(const BannerRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    BannerEvents events;
};

class BannerAdClient : public ServiceClient {
public:
    virtual std::unique_ptr<BannerView> create(std::string_view adUnitId, BannerSize size, BannerPosition position) = 0;
};

// --- game services (leaderboard) -------------------------------------------------

class GameServicesClient : public ServiceClient {
public:
    virtual void setDebugLogging(bool on) = 0;
    // Makes this client the platform's active social service.
    virtual void activate() = 0;
    // Signs the local player in; `done` gets the outcome later.
    virtual void signIn(std::function<void(bool success)> done) = 0;
    virtual void reportScore(std::int64_t score, std::string_view leaderboardId, std::function<void(bool success)> done) = 0;
    virtual void showLeaderboard(std::string_view leaderboardId) = 0;
};

// --- crash reporting (the app services of the phone) ----------------------------------------------

struct DependencyStatus {
    bool available = false;
    std::string text;  // "Available", or why not
};

class CrashReportingClient : public ServiceClient {
public:
    virtual DependencyStatus checkDependencies() = 0;
    // Creates the default app instance, which starts crash reporting.
    virtual void createDefaultInstance() = 0;
};

struct ServiceClients {
    BannerAdClient* banner = nullptr;        // the null client when unset
    GameServicesClient* games = nullptr;     // the null client when unset
    CrashReportingClient* crashes = nullptr;  // the null client when unset
};

}  // namespace platform

#pragma once
// The app's host activity, the other side of the game's host bridge.
//
// - A host call names a method of the activity (a HostMethod the game
//   declares, host_method.hpp) and passes one text. It is recorded (the
//   script runner's dumps list the calls) and then handled by
//   the host; a host that lacks the method, or cannot be reached, throws
//   HostCallError, which ends the calling step like any failing call.
// - A host callback names an object and a method and carries one text. Hosts
//   hand them over once a frame, on the main loop, before the frame's input
//   (HostActivity::frame); the engine delivers them through its by-name send,
//   gated by HostCallbacks (host_callbacks.hpp).
// - While a host shows something full screen it may take the frame's pointer
//   input; keys still reach the game (the back key closes the ad through the
//   game's own bridge).

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/recent.hpp"
#include "platform/input/input.hpp"
#include "platform/services/host_method.hpp"

namespace platform {

class Engine;

struct HostCall {
    std::string method;
    std::string argument;
    bool operator==(const HostCall&) const = default;
};

struct HostCallback {
    std::string object;
    std::string method;
    std::string argument;
    bool operator==(const HostCallback&) const = default;
};

struct HostCallError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class HostActivity {
public:
    virtual ~HostActivity() = default;

    // Records the call, then lets the host handle it (which may throw HostCallError).
    void call(HostMethod method, std::string_view argument) {
        calls_.push({std::string(method.name()), std::string(argument)});
        handle(calls_.back());
    }

    // Once a frame, before input reaches the game: the host may draw, take the
    // pointer input of `input`, and append its callbacks to `out`.
    virtual void frame(Engine&, InputFrame& /*input*/, std::vector<HostCallback>& /*out*/) {}

    // Calls made since the last take(), oldest first: the latest kCallLimit
    // while nobody takes them.
    static constexpr std::size_t kCallLimit = 1024;
    std::vector<HostCall> take() { return calls_.take(); }
    const std::vector<HostCall>& calls() const { return calls_.items(); }

protected:
    virtual void handle(const HostCall& call) = 0;

private:
    Recent<HostCall, kCallLimit> calls_;
};

// Answers nothing and never fails: the engine's default, for runs without a host.
class RecordingHost : public HostActivity {
protected:
    void handle(const HostCall&) override {}
};

}  // namespace platform

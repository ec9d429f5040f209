#pragma once
// The gate between the host activity's callbacks and the game.
//
// A host callback is outside input. It reaches the game only when its object
// has declared that method as a host callback (accept), and only with a text
// argument that is valid UTF-8 of at most kMaxArgument bytes. Anything else is
// logged and dropped, so a host can never reach a method that was not meant
// for it. An accepted callback is delivered as one step of its own through
// the engine's by-name send: a failure in it ends that callback only.

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/message.hpp"
#include "platform/services/host_activity.hpp"

namespace platform {

class Engine;

class HostCallbacks {
public:
    static constexpr std::size_t kMaxArgument = 4096;

    // `object` answers these methods when the host calls them.
    void accept(std::string_view object, std::vector<std::string_view> methods);
    bool accepts(std::string_view object, std::string_view method) const;

    // Checks and delivers one callback; false when it was refused or its step failed.
    bool deliver(Engine& engine, std::string_view object, std::string_view method, const MessageArg& arg);
    bool deliver(Engine& engine, const HostCallback& cb) { return deliver(engine, cb.object, cb.method, cb.argument); }

    // Once a frame: the host's turn, then its callbacks in the order it gave them.
    void pump(Engine& engine, HostActivity& host, InputFrame& input);

private:
    std::unordered_map<std::string, std::set<std::string, std::less<>>, StringHash, std::equal_to<>> accepted_;
    std::vector<HostCallback> pending_;
};

}  // namespace platform

#pragma once
// A scriptable host activity for tests: records every call and, per method,
// answers with planned callbacks, refuses (takes the call, says nothing) or
// fails (the host lacks the method: the call throws). Callbacks can also be
// planned for a chosen frame. Methods with no plan are refused.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/services/host_activity.hpp"

namespace platform {

class TestHost : public HostActivity {
public:
    struct Reply {
        HostCallback callback;
        int afterFrames = 1;  // frames after the call's frame; at least 1
    };

    void answer(const std::string& method, std::vector<Reply> replies);
    void refuse(const std::string& method);
    void fail(const std::string& method);
    // A callback handed over at the start of engine frame `frame`.
    void callBackAt(std::uint64_t frame, HostCallback callback);

    void frame(Engine& engine, InputFrame& input, std::vector<HostCallback>& out) override;
    std::size_t pendingCallbacks() const { return planned_.size(); }

protected:
    void handle(const HostCall& call) override;

private:
    struct Plan {
        enum class Kind { Answer, Refuse, Fail } kind = Kind::Refuse;
        std::vector<Reply> replies;
    };
    std::map<std::string, Plan, std::less<>> plans_;
    std::multimap<std::uint64_t, HostCallback> planned_;
    std::uint64_t frame_ = 0;  // the engine frame now running
};

}  // namespace platform

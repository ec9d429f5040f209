/*
 * Plays a host whose behaviour a test sets per method: handle() turns a call into nothing, a throw
 * or callbacks filed under a frame number, and frame() hands over those that are due. The two
 * share planned_ and frame_, which frame() refreshes.
 */
#include "platform/hosts/test_host.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"

namespace platform {

void TestHost::answer(const std::string& method, std::vector<Reply> replies) {
    plans_[method] = {Plan::Kind::Answer, std::move(replies)};
}
void TestHost::refuse(const std::string& method) { plans_[method] = {Plan::Kind::Refuse, {}}; }
void TestHost::fail(const std::string& method) { plans_[method] = {Plan::Kind::Fail, {}}; }

void TestHost::callBackAt(std::uint64_t frame, HostCallback callback) { planned_.emplace(frame, std::move(callback)); }

void TestHost::handle(const HostCall& call) {
    auto it = plans_.find(call.method);
    if (it == plans_.end()) return;
    switch (it->second.kind) {
        case Plan::Kind::Fail: throw HostCallError("the host activity has no method \"" + call.method + "\"");
        case Plan::Kind::Refuse: return;
        case Plan::Kind::Answer:
            // max() lifts the delay to at least 1, so after frame 10 both 0 and 1 mean frame 11.
            for (const Reply& r : it->second.replies)
                planned_.emplace(frame_ + static_cast<std::uint64_t>(std::max(1, r.afterFrames)), r.callback);
            return;
    }
}

void TestHost::frame(Engine& engine, InputFrame&, std::vector<HostCallback>& out) {
    frame_ = engine.time().frameCount();
    // upper_bound includes callbacks planned for frames already past.
    auto end = planned_.upper_bound(frame_);
    for (auto it = planned_.begin(); it != end; ++it) out.push_back(it->second);
    planned_.erase(planned_.begin(), end);
}

}  // namespace platform

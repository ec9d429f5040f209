#pragma once
// A game-services client for tests: the desktop's local boards, with sign-ins
// counted and answered as planned (success or failure, after some frames).

#include "platform/hosts/desktop_services.hpp"

namespace platform {

class TestGameServices : public DesktopGameServices {
public:
    using DesktopGameServices::DesktopGameServices;

    void signIn(std::function<void(bool)> done) override {
        ++signIns;
        pending_.push_back({signInFrames, done});
    }
    void frame(Engine& engine, InputFrame& input, std::vector<Completion>& due) override {
        for (auto& p : pending_)
            if (--p.frames <= 0 && p.done) due.push_back([d = p.done, ok = signInSucceeds] { d(ok); });
        std::erase_if(pending_, [](const Pending& p) { return p.frames <= 0; });
        DesktopGameServices::frame(engine, input, due);
    }

    bool signInSucceeds = true;
    int signInFrames = 1;  // frames until a sign-in reports
    int signIns = 0;

private:
    struct Pending {
        int frames;
        std::function<void(bool)> done;
    };
    std::vector<Pending> pending_;
};

}  // namespace platform

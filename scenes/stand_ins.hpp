#pragma once
// Stand-ins for screens that do not exist yet; each goes when its screen lands.

#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/core/engine.hpp"
#include "round/kontrola_ribe.hpp"

namespace scenes {

// Until the loading screen exists, the first scene moves on to the main scene at once.
class PrelazNaGlavnu : public platform::Script<PrelazNaGlavnu> {
public:
    static constexpr const char* kClass = "PrelazNaGlavnu";
    void start() override { loadScene(zorvel::scene::glavna); }
};

// Until the main menu and the game-over dialog exist, in a window: the first
// tap starts the round with the message the menu's Start button will send,
// and a tap once the round has been over for 1.5 s plays again.
class StartNaDodir : public platform::Script<StartNaDodir> {
public:
    static constexpr const char* kClass = "StartNaDodir";
    // After the fish, so the starting tap is not also a flap.
    static constexpr int kExecutionOrder = 10;
    void update() override {
        auto* fish = find(zorvel::names::SveRibe)->get<zorvel::KontrolaRibe>();
        if (!fish || zorvel::flags::PocetniDijalog::duel) return;
        if (fish->KrajIgre && overAt_ < 0) overAt_ = time().time();
        if (!input().pointerDown()) return;
        if (!fish->pocniIgru)
            send(find(zorvel::names::SveRibe), zorvel::msg::PodesiPrviPut);
        else if (overAt_ >= 0 && time().time() - overAt_ >= 1.5)
            loadScene(zorvel::scene::glavna);
    }

private:
    double overAt_ = -1;
};

}  // namespace scenes

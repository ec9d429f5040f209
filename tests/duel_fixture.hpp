#pragma once
// Duels played through the game headless: the duel set up as the main menu
// does it, touches on the players' areas in window pixels, and a recorder of
// the flap messages both fish receive, in order.

#include <string>
#include <vector>

#include "duel/duel_dijalog.hpp"
#include "duel/kontrola_cpu_ribe.hpp"
#include "duel/kontrola_cpu_ribe_2_igraca.hpp"
#include "duel/kontrola_pobednika_duela.hpp"
#include "foundation/store_keys.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "tests/game_fixture.hpp"

namespace testing_game {

// Put on both fish: records "PokreniIgraca" and "PokreniRibu" as they arrive.
class FlapRecorder : public platform::Script<FlapRecorder> {
public:
    static constexpr const char* kClass = "FlapRecorder";
    static void reflect(platform::Reflect<FlapRecorder>& r) {
        r.message(zorvel::msg::PokreniIgraca, &FlapRecorder::igrac).message(zorvel::msg::PokreniRibu, &FlapRecorder::riba);
    }
    static inline std::vector<std::string> got;

private:
    void igrac() { got.push_back("PokreniIgraca"); }
    void riba() { got.push_back("PokreniRibu"); }
};

class DuelTest : public GameTest {
protected:
    static constexpr float kArea1Y = 800;  // window pixels: the first player's half
    static constexpr float kArea2Y = 160;  // the second player's half

    void SetUp() override {
        GameTest::SetUp();
        FlapRecorder::got.clear();
    }

    // What the main menu's duel set-up does with the duel objects.
    void setUpDuel() {
        for (auto name : {"Igrac1Dugmme", "Igrac2Dugmme", "Igrac2CPU", "BlokadazaDuel"})
            if (platform::GameObject* o = hidden(name)) o->setActive(true);
        hidden(zorvel::names::CPURiba)->setActive(true);
        auto fishObject = engine().find(zorvel::names::SveRibe);
        const auto at = fishObject->transform().position();
        fishObject->transform().setPosition({at.x, -0.5632662f, at.z});
        zorvel::flags::PocetniDijalog::duel = true;
        send(zorvel::names::Dijalozi, zorvel::msg::KojiDijalog, 2);
        frames(1);
    }
    // After a load, the menu sets the duel up again while it goes on.
    void afterLoad() {
        frames(2);
        if (zorvel::flags::DuelDijalog::nastaviduel) setUpDuel();
    }
    // The next game of the duel: the scene again, the duel still on.
    void nextGame() {
        engine().loadScene(zorvel::scene::glavna);
        frames(2);
        setUpDuel();
    }
    void recordFlaps() {
        engine().find(zorvel::names::SveRibe)->add<FlapRecorder>();
        engine().find(zorvel::names::CPURiba)->add<FlapRecorder>();
    }

    // Found whether shown or not.
    platform::GameObject* hidden(std::string_view name) {
        platform::GameObject* found = nullptr;
        engine().forEachObject([&](platform::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    zorvel::KontrolaCPURibe2Igraca& second() {
        return *engine().find(zorvel::names::CPURiba)->get<zorvel::KontrolaCPURibe2Igraca>();
    }
    zorvel::KontrolaCPURibe& computer() { return *engine().find(zorvel::names::CPURiba)->get<zorvel::KontrolaCPURibe>(); }
    // The duel dialog, open or not.
    zorvel::DuelDijalog& duelDialog() { return *hidden("DuelDijalog")->get<zorvel::DuelDijalog>(); }
    bool shown(std::string_view name) {
        platform::GameObject* o = hidden(name);
        return o && o->activeInHierarchy();
    }
    zorvel::KontrolaPobednikaDuela& outcome() {
        return *engine().find(zorvel::names::KontrolaPobednikaDuela)->get<zorvel::KontrolaPobednikaDuela>();
    }
    platform::Rigidbody& secondBody() { return *engine().find(zorvel::names::CPURiba)->get<platform::Rigidbody>(); }
    platform::Vec3 secondPosition() { return engine().find(zorvel::names::CPURiba)->transform().position(); }

    // One frame with these touches (window pixels, y from the top).
    struct Finger {
        int id;
        platform::TouchPhase phase;
        float y;
        float x = 270;
    };
    void touchFrame(std::vector<Finger> fingers) {
        platform::InputFrame in;
        for (auto& f : fingers) in.touches.push_back({f.id, f.phase, {f.x, f.y}});
        engine().frame(kFrame, in);
    }
    // A finger down on an area this frame and up the next.
    void tapArea(float y) {
        touchFrame({{0, platform::TouchPhase::Began, y}});
        touchFrame({{0, platform::TouchPhase::Ended, y}});
    }
    int wins(std::string_view k) { return store().getInt(k); }
    void withoutObstaclesAndGravity() {
        withoutObstacles();
        withoutGravity();
    }
};

}  // namespace testing_game

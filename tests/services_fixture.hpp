#pragma once
// The real game with the scriptable test host (or another host), headless:
// the game fixture's session, launched with a host and optionally a data folder.

#include <filesystem>

#include "foundation/shared_flags.hpp"
#include "platform/render/camera.hpp"
#include "platform/engine/host_callbacks.hpp"
#include "platform/hosts/test_host.hpp"
#include "services/shop_dijalog.hpp"
#include "tests/game_fixture.hpp"
#include "tests/temp_dir.hpp"

namespace testing_game {

class ServicesTest : public GameTest {
protected:
    void SetUp() override { launchWith(app::HostKind::Test); }

    // With `menuSignsIn` false the main menu's one sign-in of the process
    // counts as done, for cases that drive the sign-in themselves.
    void launchWith(app::HostKind kind, const std::string& dataDir = "", std::uint32_t seed = 1, bool menuSignsIn = true) {
        session.reset();
        app::SessionConfig c;
        c.seed = seed;
        c.echoLog = false;
        c.dataDir = dataDir;
        c.host.kind = kind;
        session = std::make_unique<app::GameSession>(c);
        if (!menuSignsIn) zorvel::flags::komunikacija::logujse = false;
        frames(2);
    }
    platform::TestHost& testHost() { return *session->services().testHost(); }
    platform::TestGameServices& games() { return *session->services().testGames(); }
    std::vector<platform::HostCall> hostCalls() { return session->host().take(); }
    // A callback from the host to "Komunikacija", through the gate.
    bool hostCallback(std::string_view method, const platform::MessageArg& arg = std::string("aaaa")) {
        return engine().hostCallbacks().deliver(engine(), zorvel::names::Komunikacija, method, arg);
    }
    int logCount(const std::string& part) {
        int n = 0;
        for (auto& l : session->log().recent())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    // The coin shop, once it is open.
    zorvel::ShopDijalog& shop() { return *engine().find(zorvel::names::ShopDijalog)->get<zorvel::ShopDijalog>(); }
    // Taps a button of the shop through its camera and waits out the protocol's 0.34 s.
    void click(const std::string& button) {
        platform::Obj b = engine().find(button);
        ASSERT_TRUE(b) << button;
        auto s = shop().kamera->worldToScreenPoint(b->transform().position());
        tap(s.x, static_cast<float>(engine().screen().height()) - s.y);
        wait(0.4);
    }
    // The back key, for one frame.
    void backKey() {
        platform::InputFrame f;
        f.keysDown.push_back("Escape");
        frames(1, f);
    }
};

}  // namespace testing_game

// A plain `zorvel` in a real window played by quick clicks only (xdotool's
// click sends the press and the release in one burst, as a touchpad's
// tap-to-click does, so the game sees both in one frame): the loading
// screen's Continue, the interstitial's ×, Start, the tutorial's panel, the
// game-over dialog's Restart, and the back key at the menu to quit.

#include <sqlite3.h>

#include "app/click_target.hpp"
#include "app/session.hpp"
#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class QuickClickWindow : public XvfbSession {
protected:
    QuickClickWindow() : XvfbSession("1280x1024x24", true) {}

    void click(const std::string& window, platform::Vec2 at) {
        xdotool({"mousemove", "--window", window, std::to_string(static_cast<int>(at.x)),
                 std::to_string(static_cast<int>(at.y)), "click", "1"});
    }
    bool logSays(const std::string& part) const {
        std::ifstream f(dir() / "game.err");
        const std::string all((std::istreambuf_iterator<char>(f)), {});
        return all.find(part) != std::string::npos;
    }
    bool waitFor(const std::string& part, std::chrono::seconds limit) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (logSays(part)) return true;
            std::this_thread::sleep_for(50ms);
        }
        return false;
    }
};

// Where the buttons stand in a 540 x 960 window, from a headless session of the same size.
struct Spots {
    platform::Vec2 nastavi, start, tutorijal, restart;
    bool found = false;
};

Spots findSpots() {
    app::SessionConfig c;
    c.echoLog = false;
    c.loadingScreen = true;
    app::GameSession s(c);
    auto& e = s.engine();
    auto where = [&](const std::string& name, int frames) -> std::optional<platform::Vec2> {
        for (int i = 0; i < frames; ++i) {
            if (auto t = app::clickTarget(e, name); t.window) return t.window;
            e.frame(1.0 / 60);
        }
        return std::nullopt;
    };
    Spots p;
    auto tap = [&](platform::Vec2 at) {
        platform::InputFrame f;
        f.pointerPressed = true;
        f.pointerPosition = at;
        e.frame(1.0 / 60, f);
        f.pointerPressed = false;
        f.pointerReleased = true;
        e.frame(1.0 / 60, f);
    };
    auto nastavi = where("NastaviDugme", 600);
    if (!nastavi) return p;
    tap(*nastavi);
    auto start = where("StartDugme", 60);
    if (!start) return p;
    tap(*start);
    auto tutorijal = where("TutorijalPanel", 60);
    if (!tutorijal) return p;
    tap(*tutorijal);
    auto restart = where("RestartDugme", 600);
    if (!restart) return p;
    return {*nastavi, *start, *tutorijal, *restart, true};
}

int storedInt(const fs::path& db, const std::string& key) {
    sqlite3* h = nullptr;
    int out = -1;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "SELECT value FROM kv WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

TEST_F(QuickClickWindow, FromTheLoadingScreenToGameOverAndBack) {
    const Spots at = findSpots();
    ASSERT_TRUE(at.found) << "the buttons of a headless session";
    const fs::path data = dir() / "data", out = dir() / "game.out", err = dir() / "game.err";
    // No runtime folder, as in many a session started over ssh or sudo: no line of Wayland's either.
    Game game(spawnProcess({"/usr/bin/env", "-u", "XDG_RUNTIME_DIR", ZORVEL_BINARY, "--screen", "540x960", "--data-dir",
                            data.string()},
                           display(), out.string(), -1, err.string()),
              out, err);
    ASSERT_TRUE(game.started());
    const std::string window = gameWindow();
    ASSERT_FALSE(window.empty());
    xdotool({"windowfocus", "--sync", window});

    // Continue shows after its 300 waits: quick clicks on its place until one lands.
    const auto end = std::chrono::steady_clock::now() + 40s;
    while (!logSays("MouseDown NastaviDugme") && std::chrono::steady_clock::now() < end) {
        click(window, at.nastavi);
        std::this_thread::sleep_for(400ms);
    }
    ASSERT_TRUE(logSays("MouseDown NastaviDugme")) << game.errors();
    // That one quick click starts the game: the interstitial comes up over the menu.
    ASSERT_TRUE(waitFor("vremePrikazaReklame2", 10s)) << "a quick click on Continue was lost: " << game.errors();
    std::this_thread::sleep_for(300ms);
    click(window, {442, 72});  // the ad's ×
    std::this_thread::sleep_for(500ms);

    click(window, at.start);
    std::this_thread::sleep_for(900ms);  // Start acts 0.34 s after the click; the tutorial opens
    click(window, at.tutorijal);
    // Nobody flaps: the fish falls, and the game-over dialog opens 1.5 s after the death.
    std::this_thread::sleep_for(5s);
    click(window, at.restart);
    std::this_thread::sleep_for(1500ms);  // Restart acts 0.34 s later and loads the main scene anew
    xdotool({"key", "--window", window, "Escape"});  // the back key at the menu quits
    ASSERT_EQ(game.finish(30s), 0) << game.errors();

    EXPECT_EQ(storedInt(data / "settings.db", "sesije"), 2) << "the menu after Continue, and again after Restart";
    EXPECT_EQ(storedInt(data / "settings.db", "tutorijal"), 1);
    EXPECT_EQ(storedInt(data / "settings.db", "trenutniSkor"), 0) << "the round was played to its end";
    const std::string log = game.errors(100000);
    EXPECT_EQ(log.find("XDG_RUNTIME_DIR"), std::string::npos) << log;
    std::size_t sound = 0;
    for (auto p = log.find("audio"); p != std::string::npos; p = log.find("audio", p + 1)) ++sound;
    EXPECT_LE(sound, 1u) << "one line at most about the sound device: " << log;
    EXPECT_EQ(log.find("ERROR"), std::string::npos) << log;
}

}  // namespace

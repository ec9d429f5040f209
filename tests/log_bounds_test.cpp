/*
 * Overfills four in-memory records (log lines, played clips, host calls and sound numbers) with
 * three times their limit and checks what is left. Each size must end between half the limit and
 * the limit, which leaves a record free to drop old entries in blocks. The entries are made from
 * the loop index, so the expected last one can be worked out. Three records are filled directly;
 * the sound numbers go through a whole session by messages.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/session.hpp"
#include "foundation/messages.hpp"
#include "foundation/names.hpp"
#include "platform/audio/audio.hpp"
#include "platform/core/log.hpp"
#include "platform/services/host_activity.hpp"

// What is kept for the runner's dumps stays bounded when nobody takes it, as
// in a window played for hours, and the latest entry is always kept.

TEST(Log, LinesNobodyTakesAreBoundedAndTheLatestKept) {
    platform::Log log;
    log.setEcho(false);
    for (int i = 0; i < 3 * static_cast<int>(platform::Log::kRecentLimit); ++i) log.info("line " + std::to_string(i));
    EXPECT_LE(log.recent().size(), platform::Log::kRecentLimit);
    EXPECT_GE(log.recent().size(), platform::Log::kRecentLimit / 2);
    EXPECT_EQ(log.recent().back(), "line " + std::to_string(3 * platform::Log::kRecentLimit - 1));
}

TEST(Audio, SoundsNobodyTakesAreBoundedAndTheLatestKept) {
    // Declared before the audio object that is given it, so it is destroyed after it.
    platform::SilentAudioDevice silent;
    platform::Audio audio(silent);
    const int n = 3 * static_cast<int>(platform::Audio::kPlayedLimit);
    for (int i = 0; i < n; ++i) audio.play(1, "clip" + std::to_string(i), 1.0f);
    EXPECT_LE(audio.played().size(), platform::Audio::kPlayedLimit);
    EXPECT_GE(audio.played().size(), platform::Audio::kPlayedLimit / 2);
    EXPECT_EQ(audio.played().back(), "clip" + std::to_string(n - 1));
}

TEST(HostActivity, CallsNobodyTakesAreBoundedAndTheLatestKept) {
    platform::RecordingHost host;
    const int n = 3 * static_cast<int>(platform::HostActivity::kCallLimit);
    for (int i = 0; i < n; ++i) host.call("PrikaziBaner", std::to_string(i));
    EXPECT_LE(host.calls().size(), platform::HostActivity::kCallLimit);
    EXPECT_GE(host.calls().size(), platform::HostActivity::kCallLimit / 2);
    EXPECT_EQ(host.calls().back(), (platform::HostCall{"PrikaziBaner", std::to_string(n - 1)}));
}

TEST(GameSession, SoundNumbersNobodyTakesAreBoundedAndTheLatestKept) {
    app::SessionConfig c;
    c.echoLog = false;
    app::GameSession session(c);
    platform::Engine& e = session.engine();
    const int n = 3 * static_cast<int>(app::GameSession::kSoundLimit);
    // The numbers run from 1 to 10 and start over, so the last is 1 + (n - 1) % 10; with n = 300
    // that would be 1 + 299 % 10 = 10.
    for (int i = 0; i < n; ++i) e.send(e.find(zorvel::names::Zvuci), zorvel::msg::PustiZvuk, 1 + i % 10);
    const std::vector<int> kept = session.takeSounds();
    EXPECT_LE(kept.size(), app::GameSession::kSoundLimit);
    EXPECT_GE(kept.size(), app::GameSession::kSoundLimit / 2);
    // Stops the test here if nothing was kept, since back() on an empty vector is undefined.
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 1 + (n - 1) % 10);
}

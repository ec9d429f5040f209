// The desktop host's own screens and its share notice speak the player's
// language, from the language assets, through the app's real host services.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/host_services.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/utf8.hpp"
#include "platform/render/renderer.hpp"
#include "platform/services/app_services.hpp"

namespace {

using namespace platform;

// Runs the app's real desktop host services inside an engine with an in-memory store, and reads
// back the label texts found in each host slot. A test writes the language into the store,
// triggers a screen or a share, runs a frame so that it is drawn, and compares the texts with the
// table of expected words. FixedSheet replaces the share itself and returns whichever outcome the
// test has set. The language loops keep one engine throughout, so each round has to close its
// screens or let its notice expire before the next.
struct FixedSheet : ShareSheet {
    ShareOutcome outcome = ShareOutcome::TextCopied;
    ShareOutcome share(const std::string&, const std::string&, const std::string&, Log&) override { return outcome; }
};

class HostWords : public ::testing::Test {
protected:
    // The store, log, app and services come before the engine because it receives pointers into
    // them. Members are destroyed in reverse order, so the engine goes while they still exist.
    MemoryStore store;
    Log log;
    AppServices app{log};
    std::unique_ptr<app::HostServices> services;
    std::unique_ptr<Engine> e;
    FixedSheet sheet;

    HostWords() {
        log.setEcho(false);
        app::HostSettings s;
        s.kind = app::HostKind::Desktop;
        // The services must exist before the engine, which takes its host and clients from them.
        services = std::make_unique<app::HostServices>(s, "", log, app);
        e = std::make_unique<Engine>(EngineServices{&store, &log, nullptr, &services->host(), 1, &app, services->clients()});
        app.setShareSheet(&sheet);
        run(1);
    }
    void run(int n) {
        for (int i = 0; i < n; ++i) e->frame(1.0 / 60);
    }
    // The texts a host slot shows now; none when it is hidden.
    std::vector<std::string> texts(const std::string& slot) {
        std::vector<std::string> out;
        Obj cam = e->find("HostScreen " + slot);
        if (!cam || !cam->activeInHierarchy()) return out;
        // A std::function, since the lambda has to call itself. It visits a parent before its
        // children and children in order, and the notice tests rely on that order when they
        // compare whole lists or index a line.
        std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
            if (const auto* l = o.get<TextLabel>()) out.push_back(l->text());
            for (const auto& c : o.children()) walk(*c);
        };
        walk(*cam);
        return out;
    }
    // Matches a complete label, so a text that merely contains the expected words does not pass.
    static bool has(const std::vector<std::string>& all, const std::string& text) {
        return std::find(all.begin(), all.end(), text) != all.end();
    }
};

struct Words {
    const char* jezik;
    const char* ad;        // over the full-screen ad
    const char* video;     // over the rewarded video
    const char* noScores;  // an empty board
    const char* saved;     // the share notice's first line
    const char* copied;    // its last line, when the clipboard took the text
    const char* noClipboard;
};

// These are the literal expected texts, so a change of wording in a language asset needs the same
// change here.
const Words kWords[] = {
    {"engleski", "Advertisement", "Rewarded video", "No scores yet: play a round", "Picture saved to:",
     "The text is on the clipboard", "The clipboard is not available"},
    {"nemacki", "Werbung", "Video mit Belohnung", "Noch keine Punkte: spiel eine Runde", "Bild gespeichert unter:",
     "Der Text ist in der Zwischenablage", "Die Zwischenablage ist nicht verfügbar"},
    {"ruski", "Реклама", "Видео с наградой", "Пока нет очков: сыграй раунд", "Картинка сохранена в:",
     "Текст в буфере обмена", "Буфер обмена недоступен"},
    {"arapski", "إعلان", "فيديو بمكافأة", "لا نتائج بعد: العب جولة", "حُفظت الصورة في:", "النص في الحافظة",
     "الحافظة غير متاحة"},
    {"tajlandski", "โฆษณา", "วิดีโอรับรางวัล", "ยังไม่มีคะแนน: เล่นสักรอบ", "บันทึกภาพไว้ที่:",
     "ข้อความอยู่ในคลิปบอร์ดแล้ว", "ใช้คลิปบอร์ดไม่ได้"},
};

TEST_F(HostWords, TheAdTheVideoAndTheBoardSpeakThePlayersLanguage) {
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.jezik);
        store.setText(zorvel::keys::jezik, w.jezik);
        e->host().call(HostMethod{"PrikaziReklame"}, "Default");
        run(1);
        const auto ad = texts(DesktopHost::kFullSlot);
        EXPECT_TRUE(has(ad, w.ad));
        // Also catches a screen that shows the English heading beside the translated one; for
        // English itself the second half is false and the check passes.
        EXPECT_FALSE(has(ad, "Advertisement") && std::string(w.jezik) != "engleski");
        // The same call closes the ad here and the video below. Both use the full-screen slot, so
        // the first has to be gone before the second is read.
        e->host().call(HostMethod{"SkloniChartboost"}, "");
        run(2);

        e->host().call(HostMethod{"PustiVideoReklame"}, "");
        run(1);
        EXPECT_TRUE(has(texts(DesktopHost::kFullSlot), w.video));
        e->host().call(HostMethod{"SkloniChartboost"}, "");
        run(2);

        services->clients().games->showLeaderboard("board");
        run(2);
        EXPECT_TRUE(has(texts(DesktopGameServices::kSlot), w.noScores));
        // The board closes by the Escape key, given for a single frame, and not by a host call.
        InputFrame back;
        back.keysDown.push_back("Escape");
        e->frame(1.0 / 60, back);
        run(1);
        EXPECT_TRUE(texts(DesktopGameServices::kSlot).empty());
    }
}

TEST_F(HostWords, ALanguageChangedWhileTheAdIsUpRedrawsIt) {
    store.setText(zorvel::keys::jezik, "engleski");
    e->host().call(HostMethod{"PrikaziReklame"}, "Default");
    run(1);
    ASSERT_TRUE(has(texts(DesktopHost::kFullSlot), "Advertisement"));
    // Only the stored language changes; no host call follows, so the new text must come from the
    // host noticing it within the next frame.
    store.setText(zorvel::keys::jezik, "ruski");
    run(1);
    EXPECT_TRUE(has(texts(DesktopHost::kFullSlot), "Реклама"));
}

TEST_F(HostWords, ADesktopShareSaysBrieflyWhereThePictureWentAndWhereTheTextIs) {
    for (const Words& w : kWords) {
        SCOPED_TRACE(w.jezik);
        store.setText(zorvel::keys::jezik, w.jezik);
        sheet.outcome = ShareOutcome::TextCopied;
        app.share("Zorvel", "I scored 12", "cache/Zorvel.png");
        run(1);
        // The whole list is compared, so the three lines must come in this order with nothing else
        // in the slot.
        EXPECT_EQ(texts(DesktopHost::kNoticeSlot),
                  (std::vector<std::string>{w.saved, "cache/Zorvel.png", w.copied}));
        // Counted in frames of 1/60 s, with one already run: this stops 9 frames short of the
        // notice's time, and the 20 after it end 11 frames past.
        run(static_cast<int>(DesktopHost::kNoticeSeconds * 60) - 10);
        EXPECT_FALSE(texts(DesktopHost::kNoticeSlot).empty()) << "long enough to read";
        run(20);
        EXPECT_TRUE(texts(DesktopHost::kNoticeSlot).empty()) << "and gone after a few seconds";

        sheet.outcome = ShareOutcome::PictureOnly;
        app.share("Zorvel", "I scored 12", "cache/Zorvel.png");
        run(1);
        EXPECT_EQ(texts(DesktopHost::kNoticeSlot),
                  (std::vector<std::string>{w.saved, "cache/Zorvel.png", w.noClipboard}));
        // Lets this notice expire, so the next language and the final check for no notice start
        // from an empty slot.
        run(static_cast<int>(DesktopHost::kNoticeSeconds * 60) + 10);
    }
    // A share the browser or another app shows itself needs no notice.
    sheet.outcome = ShareOutcome::HandedOn;
    app.share("Zorvel", "I scored 12", "cache/Zorvel.png");
    run(1);
    EXPECT_TRUE(texts(DesktopHost::kNoticeSlot).empty());
}

TEST_F(HostWords, ALongPathKeepsItsEndAndWholeCharacters) {
    std::string path = "/";
    // Each of these characters takes 2 bytes, making the path 1 + 200 + 11 = 212 bytes, and a cut
    // at an arbitrary byte could split one.
    for (int i = 0; i < 100; ++i) path += "ü";
    path += "/Zorvel.png";
    app.share("Zorvel", "t", path);
    run(1);
    const auto shown = texts(DesktopHost::kNoticeSlot);
    // The sheet's default outcome gives the usual three lines, with the path in the middle at
    // index 1.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_LT(shown[1].size(), path.size());
    EXPECT_TRUE(shown[1].ends_with("/Zorvel.png"));
    EXPECT_TRUE(shown[1].starts_with("…"));
    // Repair would alter a stray half of a character, so an unchanged result means the shortened
    // text is still valid UTF-8.
    EXPECT_EQ(repairUtf8(shown[1]), shown[1]) << "cut between characters";
}

}  // namespace

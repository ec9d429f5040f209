// What the window draws at several sizes, after live resizes: the desktop
// banner keeps its badge, its fish and its Play pill, inside the playfield's
// column; and the strip above the second player's upside-down label stays
// clean (a label turned about a point between pixels once sampled the next
// row of the text atlas there, leaving thin dashes).

#include "tests/xvfb_session.hpp"

namespace {

using namespace testing_window;

class DrawingWindow : public XvfbSession {
protected:
    DrawingWindow() : XvfbSession("2400x2400x24") {}
};

struct Size {
    int w, h;
};

TEST_F(DrawingWindow, BannerAndFlippedLabelsAtSeveralSizes) {
    const Size menuSizes[] = {{540, 960}, {550, 960}, {720, 1280}, {1280, 1024}, {800, 600}};
    const Size duelSizes[] = {{540, 960}, {600, 960}, {550, 980}, {720, 1280}};
    std::string script = "set text jezik \"nemacki\"\nuntil NastaviDugme\nclick NastaviDugme\nwait 1\nkey Escape\nwait 2.5\n";
    auto shots = [&](const std::string& prefix, const auto& sizes) {
        for (const Size& s : sizes)
            script += "resize " + std::to_string(s.w) + " " + std::to_string(s.h) + "\nwait 0.4\nscreenshot " +
                      (dir() / (prefix + std::to_string(s.w) + "x" + std::to_string(s.h) + ".png")).string() + "\nframes 2\n";
    };
    shots("menu", menuSizes);
    script += "resize 540 960\nwait 0.4\nclick DuelDugme\nwait 1.5\n";
    shots("duel", duelSizes);
    script += "quit\n";
    Game game = startGame(script, {"--host", "desktop"});
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.finish(90s), 0) << game.errors();

    for (const Size& s : menuSizes) {
        const std::string name = "menu" + std::to_string(s.w) + "x" + std::to_string(s.h);
        const Picture p = Picture::load(dir() / (name + ".png"));
        ASSERT_EQ(p.w, s.w) << name;
        ASSERT_EQ(p.h, s.h) << name;
        // The strip: 50 points of a 360-point-wide column, at the bottom of the column.
        const int column = std::min(s.w, s.h * 9 / 16), left = (s.w - column) / 2;
        const int strip = std::max(32, 50 * column / 360);
        const int top = s.h - strip;
        EXPECT_GT(p.share(left, top, left + column, s.h, 0xf4f7fb, 10), 0.4) << name << ": the strip's paper";
        EXPECT_GT(p.share(left, top, left + column / 6, s.h, 0xffb347, 16), 0.05) << name << ": the Ad badge";
        EXPECT_GT(p.share(left, top, left + column / 3, s.h, 0x1f6f8b, 16), 0.05) << name << ": the fish";
        EXPECT_GT(p.share(left + column * 2 / 3, top, left + column, s.h, 0x1fb5a8, 16), 0.15) << name << ": the Play pill";
        // Nothing of the banner outside the column.
        if (left > 4) {
            EXPECT_LT(p.share(0, top, left - 2, s.h, 0xf4f7fb, 10), 0.01) << name;
        }
    }

    for (const Size& s : duelSizes) {
        const std::string name = "duel" + std::to_string(s.w) + "x" + std::to_string(s.h);
        const Picture p = Picture::load(dir() / (name + ".png"));
        ASSERT_EQ(p.w, s.w) << name;
        // Not tall: the picture is the whole window, 11.2 units high; the
        // label's letters end 5.42 units up, the strip 5.6.
        const float perUnit = static_cast<float>(s.h) / 11.2f;
        const int y0 = static_cast<int>(std::ceil((5.6f - 5.56f) * perUnit)), y1 = static_cast<int>((5.6f - 5.45f) * perUnit);
        const unsigned char* paper = p.at(s.w / 2 - 2 * static_cast<int>(perUnit), y0);
        const unsigned rgb = (unsigned{paper[0]} << 16) | (unsigned{paper[1]} << 8) | paper[2];
        EXPECT_GT(p.share(s.w / 2 - static_cast<int>(1.5f * perUnit), y0, s.w / 2 + static_cast<int>(1.5f * perUnit), y1, rgb, 6),
                  0.999)
            << name << ": marks above the second player's label";
    }
}

}  // namespace

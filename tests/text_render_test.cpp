// Text labels drawn through SDL's software renderer onto a surface.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "tests/software_text_target.hpp"

using namespace platform;

namespace {

// Bounds start inverted, so the first lit pixel sets all four. With no ink they stay that way and
// width() gives -1 - 2^30 + 1, a huge negative number, so look at count before trusting a
// measurement.
struct Ink {
    int count = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    SDL_Color brightest{0, 0, 0, 0};
    // Both bounds are lit pixels, hence the +1: ink from column 10 to column 12 is 3 wide.
    int width() const { return maxX - minX + 1; }
    int height() const { return maxY - minY + 1; }
    float centerX() const { return static_cast<float>(minX + maxX) / 2; }
    float centerY() const { return static_cast<float>(minY + maxY) / 2; }
};

// Screen 200×300 px, camera 10 world units high: 30 px a unit, world origin at (100, 150).
class TextRenderTest : public ::testing::Test, protected testing_game::SoftwareTextTarget {
protected:
    // The target is made at 400×600 while tests start in a 200×300 view, which leaves room for
    // those that double the window or the render scale.
    TextRenderTest() : SoftwareTextTarget(400, 600) { resize(200, 300); }
    // draw() is handed the viewport while the engine holds its own screen size, so both change
    // together here.
    void resize(int w, int h) {
        engine.screen().resize(w, h);
        viewport = {0, 0, w, h};
    }
    // Each call creates another object in the engine. Earlier labels stay there but leave no ink
    // unless they are passed to drawFrame.
    TextLabel& label(const std::string& s, Vec3 pos = {}, Color color = {1, 1, 1, 1}) {
        GameObject& o = engine.create("Label");
        o.transform().setPosition(pos);
        auto& l = o.add<TextLabel>();
        l.setText(s);
        l.material().color = color;
        return l;
    }
    // Draws the labels into a black frame and measures what landed.
    Ink drawFrame(std::initializer_list<TextLabel*> labels) {
        // The draw colour is renderer state that outlives a frame, so it is set again before every
        // clear.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        // Labels go straight to the text renderer, with no walk over the scene, so a frame holds
        // exactly the labels listed.
        for (TextLabel* l : labels) text->draw(*l, l->gameObject(), *cam, viewport);
        return measure();
    }
    Ink measure() {
        // SDL may hold draw commands back in a batch. Without the flush the surface could still
        // lack the text when it is read.
        SDL_RenderFlush(sdl);
        Ink ink;
        int best = -1;
        for (int y = 0; y < surface->h; ++y) {
            // The pitch counts bytes, so the row offset is added to a byte pointer before the
            // cast. Reading through Uint32 relies on a surface with 32-bit pixels.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
            for (int x = 0; x < surface->w; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(row[x], surface->format, &r, &g, &b);
                int sum = r + g + b;
                // Black is the cleared background. Anything else counts as ink, even a faint
                // smoothed edge, so the bounds include the soft rim of the letters.
                if (sum == 0) continue;
                ++ink.count;
                ink.minX = std::min(ink.minX, x);
                ink.maxX = std::max(ink.maxX, x);
                ink.minY = std::min(ink.minY, y);
                ink.maxY = std::max(ink.maxY, y);
                // Edge pixels are blended towards black, so the largest sum comes from a pixel the
                // letter covers fully, and that one shows the label's own colour. Ties keep the
                // first pixel found.
                if (sum > best) {
                    best = sum;
                    ink.brightest = {r, g, b, 255};
                }
            }
        }
        return ink;
    }
    Ink drawFrame(TextLabel& l) { return drawFrame({&l}); }

    SDL_Rect viewport{};
};

TEST_F(TextRenderTest, LabelDrawsItsColourCentredOnItsObject) {
    TextLabel& l = label("HHHH", {1, 2, 0}, Color::bytes(255, 128, 64));
    Ink ink = drawFrame(l);
    ASSERT_GT(ink.count, 100);
    // World (1, 2) is pixel (130, 90).
    EXPECT_NEAR(ink.centerX(), 130, 2);
    // World y points up and pixel y down: 150 - 2 × 30 = 90. The vertical slack is wider because
    // capitals need not sit in the exact middle of their line.
    EXPECT_NEAR(ink.centerY(), 90, 3);
    // Capitals of a 30 px line: about 0.55 of the line high, never more than the line.
    EXPECT_GE(ink.height(), 14);
    EXPECT_LE(ink.height(), 30);
    EXPECT_NEAR(ink.brightest.r, 255, 2);
    EXPECT_NEAR(ink.brightest.g, 128, 2);
    EXPECT_NEAR(ink.brightest.b, 64, 2);
}

TEST_F(TextRenderTest, AnchorPutsThatCornerOfTheTextOnTheObject) {
    TextLabel& l = label("HHHH");
    struct Case {
        TextAnchor anchor;
        // +1 means right of or below that pixel, -1 left of or above it, 0 centred on it. An
        // UpperLeft anchor therefore gives +1, +1: the text runs right and down from the object.
        int dx, dy;  // which side of the object's pixel (100, 150) the ink lies on
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, +1, +1},  {TextAnchor::UpperRight, -1, +1}, {TextAnchor::LowerLeft, +1, -1},
        {TextAnchor::LowerRight, -1, -1}, {TextAnchor::MiddleLeft, +1, 0},  {TextAnchor::UpperCenter, 0, +1},
    };
    for (const Case& c : cases) {
        // One label serves all cases, so this also shows that a new anchor takes effect on the
        // next draw.
        l.anchor = c.anchor;
        Ink ink = drawFrame(l);
        ASSERT_GT(ink.count, 0);
        if (c.dx > 0) {
            EXPECT_GE(ink.minX, 100) << static_cast<int>(c.anchor);
        }
        if (c.dx < 0) {
            EXPECT_LE(ink.maxX, 100) << static_cast<int>(c.anchor);
        }
        if (c.dx == 0) {
            EXPECT_NEAR(ink.centerX(), 100, 2) << static_cast<int>(c.anchor);
        }
        if (c.dy > 0) {
            EXPECT_GE(ink.minY, 150) << static_cast<int>(c.anchor);
        }
        if (c.dy < 0) {
            EXPECT_LE(ink.maxY, 150) << static_cast<int>(c.anchor);
        }
        if (c.dy == 0) {
            EXPECT_NEAR(ink.centerY(), 150, 4) << static_cast<int>(c.anchor);
        }
        // Ink sits close to the anchor, not far off screen.
        EXPECT_LT(std::max(std::abs(ink.minX - 100), std::abs(ink.maxX - 100)), 120);
        // The limit is a little over one 30 px line, so text pushed a whole extra line away fails.
        EXPECT_LT(std::max(std::abs(ink.minY - 150), std::abs(ink.maxY - 150)), 35);
    }
}

TEST_F(TextRenderTest, SizeFollowsWorldUnitsAndIsRasterisedAtScreenSize) {
    TextLabel& l = label("HHHH");
    // Later sizes are compared with this measured one rather than with fixed pixel counts, so the
    // checks do not depend on the font's exact proportions.
    const Ink base = drawFrame(l);

    l.characterSize = 2.0f;  // two world units a line
    Ink big = drawFrame(l);
    EXPECT_NEAR(big.height(), 2 * base.height(), 2);
    EXPECT_NEAR(big.width(), 2 * base.width(), 4);

    l.characterSize = 1.0f;
    // Only y is doubled, so the 30 px line becomes 60 px by way of the object's scale instead of
    // characterSize.
    l.gameObject().transform().setLocalScale({1, 2, 1});
    EXPECT_NEAR(drawFrame(l).height(), 2 * base.height(), 2);

    // The same world size in a window twice as tall: twice the pixels, drawn sharp.
    l.gameObject().transform().setLocalScale({1, 1, 1});
    // 600 px over 10 world units is 60 px a unit, and the world origin moves to (200, 300).
    resize(400, 600);
    Ink hi = drawFrame(l);
    EXPECT_NEAR(hi.height(), 2 * base.height(), 2);
    EXPECT_NEAR(hi.centerY(), 300, 3);
    EXPECT_NEAR(hi.brightest.r, 255, 2) << "rasterised at the new size, not scaled up";
}

// An offscreen display draws at twice the size through SDL's render scale.
TEST_F(TextRenderTest, RenderScaleRasterisesForDevicePixels) {
    TextLabel& l = label("HHHH", {1, 0, 0});
    // The reference frame is a real 400×600 window at 60 px a unit, where world (1, 0) lands on
    // pixel (260, 300).
    resize(400, 600);
    Ink big = drawFrame(l);
    resize(200, 300);
    // SDL now multiplies coordinates by two: the label's (130, 150) in the small window becomes
    // (260, 300) on the surface. measure() reads surface pixels, so both frames compare directly.
    SDL_RenderSetScale(sdl, 2, 2);
    Ink scaled = drawFrame(l);
    EXPECT_EQ(scaled.width(), big.width());
    EXPECT_EQ(scaled.height(), big.height());
    EXPECT_NEAR(scaled.centerX(), 260, 2);
    EXPECT_NEAR(scaled.centerY(), 300, 3);
    // The window sizes differ, but 30 px × 2 and 60 px × 1 are the same device size, so the second
    // draw must reuse the first raster.
    EXPECT_EQ(text->rasterisations(), 1u) << "same device size, same raster";
}

TEST_F(TextRenderTest, UnchangedLabelIsRasterisedOnce) {
    TextLabel& l = label("Score 12");
    for (int i = 0; i < 10; ++i) drawFrame(l);
    // rasterisations() is a running total. The expected values below climb from 1 to 4, one step
    // for each change that needs new glyph pixels.
    EXPECT_EQ(text->rasterisations(), 1u);

    // Colour and position are applied at draw time.
    l.material().color = Color::bytes(10, 200, 30);
    l.gameObject().transform().setPosition({1, 1, 0});
    l.anchor = TextAnchor::LowerLeft;
    Ink tinted = drawFrame(l);
    EXPECT_EQ(text->rasterisations(), 1u);
    EXPECT_NEAR(tinted.brightest.g, 200, 2);

    l.setText("Score 13");
    // Drawn twice so that the total of 2 proves the new text was rasterised once and then reused.
    drawFrame(l);
    drawFrame(l);
    EXPECT_EQ(text->rasterisations(), 2u);
    l.bold = true;
    drawFrame(l);
    EXPECT_EQ(text->rasterisations(), 3u);
    resize(300, 450);
    drawFrame(l);
    EXPECT_EQ(text->rasterisations(), 4u);
}

TEST_F(TextRenderTest, LinesAlignInsideTheBox) {
    TextLabel& l = label("HHHHHHHH\nH");
    // This label is drawn alone in its own frame, and the next drawFrame clears it, so it never
    // mixes with the two-line ink.
    Ink one = drawFrame(label("H", {0, 4, 0}));  // a single line, elsewhere, for the height
    l.anchor = TextAnchor::MiddleCenter;
    l.alignment = TextAlignment::Left;
    Ink left = drawFrame(l);
    l.alignment = TextAlignment::Right;
    Ink right = drawFrame(l);
    EXPECT_GT(left.height(), one.height() + 20) << "two lines, one 30 px line apart";
    // Alignment moves lines only inside the box. The long line fills the box, so the outer bounds
    // must not shift.
    EXPECT_EQ(left.minX, right.minX);
    EXPECT_EQ(left.maxX, right.maxX);
    EXPECT_NEAR(left.centerX(), 100, 2);
    // Where the short line sits: scan the bottom row of ink.
    auto bottomRowSpan = [&]() {
        // Two rows above the lowest ink, to stay clear of its soft edge. The row comes from the
        // left-aligned frame and serves both scans, as alignment does not change the height.
        int y = left.maxY - 2, lo = 1 << 30, hi = -1;
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((row[x] & 0xffffffu) != 0) lo = std::min(lo, x), hi = std::max(hi, x);
        return std::pair{lo, hi};
    };
    // The scan reads whatever the surface holds now, which is the right-aligned frame. The
    // left-aligned label has to be drawn again before the second scan.
    auto [rlo, rhi] = bottomRowSpan();
    EXPECT_NEAR(rhi, right.maxX, 2) << "right-aligned short line ends where the long one does";
    l.alignment = TextAlignment::Left;
    drawFrame(l);
    auto [llo, lhi] = bottomRowSpan();
    EXPECT_NEAR(llo, left.minX, 2) << "left-aligned short line starts where the long one does";
    EXPECT_LT(lhi, rlo);
}

TEST_F(TextRenderTest, RotationTurnsTheText) {
    TextLabel& l = label("HHHHHHHH");
    Ink flat = drawFrame(l);
    l.gameObject().transform().setRotation(Quat::euler(0, 0, 90));
    Ink turned = drawFrame(l);
    // Makes sure the text is much wider than tall; otherwise the swap of width and height below
    // would prove little.
    EXPECT_GT(flat.width(), flat.height() * 3);
    EXPECT_NEAR(turned.height(), flat.width(), 3);
    EXPECT_NEAR(turned.width(), flat.height(), 3);
    EXPECT_NEAR(turned.centerY(), 150, 3);
}

TEST_F(TextRenderTest, ThaiAndArabicLabelsDraw) {
    for (const char* s : {"สวัสดี 123", "ที่นี่ไม่มีเหรียญ", "النقاط 250", "لا إله", "Tiếng Việt"}) {
        TextLabel& l = label(s);
        Ink ink = drawFrame(l);
        EXPECT_GT(ink.count, 150) << s;
        EXPECT_NEAR(ink.centerX(), 100, 3) << s;
        // One and a half 30 px lines: room for marks above and below the letters, but not for a
        // second line.
        EXPECT_LT(ink.height(), 45) << s;
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.recent().empty()) << log.recent().front();
}

TEST_F(TextRenderTest, ArabicHintTurnsDigitsArabicIndic) {
    TextLabel& l = label("1");
    Ink latin = drawFrame(l);
    l.script = "arabic";
    Ink arabic = drawFrame(l);
    EXPECT_EQ(text->rasterisations(), 2u) << "the script hint is part of what was rasterised";
    // Width is a cheap sign that another glyph was drawn, with no need to compare pixels.
    EXPECT_NE(latin.width(), arabic.width());  // "1" against a narrow "١"
}

TEST_F(TextRenderTest, StaleLabelsAreDropped) {
    TextLabel& once = label("once");
    TextLabel& often = label("often");
    drawFrame({&once, &often});
    EXPECT_EQ(text->cachedLabels(), 2u);
    // Only one label is drawn here, long enough for the other's entry to be dropped. The exact
    // limit is not pinned down.
    for (int i = 0; i < 400; ++i) drawFrame(often);
    EXPECT_EQ(text->cachedLabels(), 1u);
    drawFrame(once);
    EXPECT_EQ(text->cachedLabels(), 2u);
}

TEST_F(TextRenderTest, MissingFontsDrawNothingAndSayItOnce) {
    // A second renderer on the same target and log; the fixture's own one has its fonts and is not
    // used here.
    TextRenderer noFonts(sdl, log, "no-such-font-folder");
    TextLabel& l = label("Zorvel สวัสดี");
    auto errors = [&] {
        // rfind with position 0 can match only at the start, so this counts entries that begin
        // with the prefix.
        return std::count_if(log.recent().begin(), log.recent().end(),
                             [](const std::string& s) { return s.rfind("ERROR: ", 0) == 0; });
    };
    for (int i = 0; i < 3; ++i) {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        noFonts.draw(l, l.gameObject(), *cam, viewport);
    }
    auto afterFirst = errors();
    // The text mixes two scripts, which may need more than one font, so more than one error is
    // allowed.
    EXPECT_GE(afterFirst, 1);
    l.setText("again");
    noFonts.draw(l, l.gameObject(), *cam, viewport);
    // New text has to look for fonts again, yet must not add another error.
    EXPECT_EQ(errors(), afterFirst);
    EXPECT_EQ(measure().count, 0);
}

}  // namespace

namespace {

// Larger text: a short label is drawn a quarter taller; a long one with a fit
// width grows no wider than that width, and with none it runs on past it.
TEST_F(TextRenderTest, TextScaleGrowsLabelsAndFitWidthHoldsTheLongOnes) {
    TextLabel& shortOne = label("HH");
    // 4 world units × 30 px.
    shortOne.fitWidth = 4;  // 120 px: room to spare
    const Ink plain = drawFrame(shortOne);
    // The scale stays set for the rest of the test, so the long label below is drawn at 37.5 px a
    // line.
    text->setTextScale(1.25f);
    const Ink larger = drawFrame(shortOne);
    // The slack is a matter of whole pixels: on ink 14 px high, one pixel already shifts the ratio
    // by 0.07.
    EXPECT_NEAR(static_cast<float>(larger.height()) / static_cast<float>(plain.height()), 1.25f, 0.1f);
    EXPECT_NEAR(static_cast<float>(larger.width()) / static_cast<float>(plain.width()), 1.25f, 0.15f);

    TextLabel& longOne = label("HHHHHHHHHH");
    const Ink unbounded = drawFrame(longOne);
    // Wider than the 120 px limit used next, so the limit really has something to hold back.
    ASSERT_GT(unbounded.width(), 150);
    longOne.fitWidth = 4;
    const Ink held = drawFrame(longOne);
    EXPECT_LE(held.width(), 120);
    EXPECT_GT(held.width(), 100) << "shrunk just enough, not to nothing";
    EXPECT_LT(held.height(), unbounded.height());

    // What a fit check is told is what the window draws.
    const auto fitted = text->fit(longOne, 30 * 1.25f, 120);
    EXPECT_LE(fitted.box.x, 120);
    EXPECT_LT(fitted.px, 38);
    // 30 × 1.25 is 37.5, which comes out as 38 whole pixels. The long label above must get less
    // than that.
    EXPECT_EQ(text->fit(shortOne, 30 * 1.25f, 120).px, 38) << "a label with room keeps the full size";
}

}  // namespace

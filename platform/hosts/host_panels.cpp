/*
 * Builds the panels the desktop hosts show: ads, banner, leaderboard and share notice. Each
 * builder takes the engine for the view's size and the words in the player's language, and returns
 * a finished Panel; no state is kept between calls, so the caller decides when to rebuild.
 * Positions are in view units with the origin in the middle and y upward, the height fixed and the
 * width following the viewport's shape. Backdrops are added first and what lies on them after. The
 * full-screen panels share one close control, whose place is also what the hosts test taps
 * against.
 */
#include "platform/hosts/host_panels.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.hpp"
#include "platform/core/product.hpp"

namespace platform::panels {

namespace {

constexpr float kCloseRadius = 0.42f;
// Equal to the centre's distance from the top and right edges, so the touch circle just reaches
// both.
constexpr float kCloseTouch = 0.75f;  // generous, as a finger needs

// Used for drawing and for the hit test alike, so the × cannot drift from the spot that answers to
// it. In a view 10 high and 5.6 wide the centre is at (2.05, 4.25).
Vec2 closeCentre(const Engine& e) {
    const float w = HostScreen::viewWidth(e, Rect{});
    return {w / 2 - 0.75f, HostScreen::kViewHeight / 2 - 0.75f};
}

void addClose(Panel& p, const Engine& e, Color ring) {
    const Vec2 c = closeCentre(e);
    // The dark disc keeps the cross readable on a light backdrop. The strokes reach about 0.24
    // from the centre, well inside the disc.
    p.shapes.push_back(Shape::circle(c, kCloseRadius, Color{0, 0, 0, 0.45f}));
    p.shapes.push_back(Shape::stroke({{c.x - 0.17f, c.y - 0.17f}, {c.x + 0.17f, c.y + 0.17f}}, 0.07f, ring));
    p.shapes.push_back(Shape::stroke({{c.x - 0.17f, c.y + 0.17f}, {c.x + 0.17f, c.y - 0.17f}}, 0.07f, ring));
}

// A small fish mark: body, tail, eye.
void addFish(Panel& p, Vec2 at, float size, Color body) {
    // The tail is on the left and the eye on the right, so the fish faces right. The tail's root
    // lies within the body, leaving no gap, and its tips reach 0.95 of size left of the centre.
    p.shapes.push_back(Shape::polygon({{at.x - size * 0.55f, at.y}, {at.x - size * 0.95f, at.y + size * 0.35f},
                                       {at.x - size * 0.95f, at.y - size * 0.35f}},
                                      body));
    p.shapes.push_back(Shape::ellipse(at, {size * 1.2f, size * 0.75f}, body));
    p.shapes.push_back(Shape::circle({at.x + size * 0.28f, at.y + size * 0.08f}, size * 0.09f, Color::hex(0x10243a)));
}

// Returns steps + 1 points with both ends included; steps must be at least 1, as it is the
// divisor. When `to` is less than `from` the arc runs clockwise.
std::vector<Vec2> arc(Vec2 c, float r, float from, float to, int steps) {
    std::vector<Vec2> pts;
    for (int i = 0; i <= steps; ++i) {
        const float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

// A line's height, made smaller when the line would run wider than `width`.
// The width is reckoned at about half the height a letter: generous for the
// game's fonts, so a line kept to it fits in every language.
float fitted(const std::string& text, float height, float width) {
    // Counts characters and not bytes: UTF-8 continuation bytes have 10 as their top bits and are
    // skipped, so an accented letter of two bytes counts once.
    const auto letters = static_cast<float>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    const float wide = letters * height * 0.52f;
    // Twenty letters at height 0.3 are reckoned 3.12 wide; in a width of 2.6 the height becomes
    // 0.25. Empty text has no width and keeps its height.
    return wide > width && wide > 0 ? height * width / wide : height;
}

}  // namespace

// The point must be in full-screen view units, as toView gives them for an empty Rect; a point of
// a smaller viewport would not match the drawn control.
bool hitsClose(const Engine& e, Vec2 v) {
    const Vec2 c = closeCentre(e);
    return std::hypot(v.x - c.x, v.y - c.y) <= kCloseTouch;
}

Panel interstitial(const Engine& e, const HostWords& say) {
    Panel p;
    p.background = Color::hex(0x0d2a3f);
    // The heading's width of w - 2.4 leaves 1.2 units at each side. The close disc reaches 0.75 +
    // 0.42 = 1.17 in from the right edge, so the two stay apart.
    const float w = HostScreen::viewWidth(e, Rect{});
    // A view 5 wide gives a card of 4.2; from about 7.6 on, the card stays at 6.4.
    const float cardW = std::min(w * 0.84f, 6.4f);
    p.shapes.push_back(Shape::roundedRect({0, 0}, {w, HostScreen::kViewHeight}, 0, Color::hex(0x1f6f8b))
                           .withGradient(Color::hex(0x0d2a3f)));
    p.shapes.push_back(Shape::roundedRect({0, -0.2f}, {cardW, 5.6f}, 0.35f, Color::hex(0xf4f7fb)));
    // The picture covers 0.1 to 2.6 in height, its top level with the card's; the name and the
    // lines below use the rest of the card.
    p.shapes.push_back(Shape::roundedRect({0, 1.35f}, {cardW, 2.5f}, 0.35f, Color::hex(0xffb347))
                           .withGradient(Color::hex(0xff7a59)));
    addFish(p, {0, 1.4f}, 1.6f, Color::hex(0xfff3d6));
    // The heading keeps off the close control; the card's lines stay on the card, larger text or not.
    p.texts.push_back({say(HostText::AdHeading), {0, 4.1f}, fitted(say(HostText::AdHeading), 0.32f, w - 2.4f), Color{1, 1, 1, 0.75f},
                       false, TextAnchor::MiddleCenter, w - 2.4f});
    p.texts.push_back({std::string(product().displayName), {0, -0.55f}, 0.7f, Color::hex(0x10243a), true, TextAnchor::MiddleCenter,
                       cardW - 0.5f});
    p.texts.push_back({say(HostText::AdLine), {0, -1.45f}, fitted(say(HostText::AdLine), 0.3f, cardW - 0.5f), Color::hex(0x3a5068),
                       false, TextAnchor::MiddleCenter, cardW - 0.5f});
    p.texts.push_back({say(HostText::AdClose), {0, -2.05f}, fitted(say(HostText::AdClose), 0.26f, cardW - 0.5f), Color::hex(0x6b7f95),
                       false, TextAnchor::MiddleCenter, cardW - 0.5f});
    addClose(p, e, Color{1, 1, 1, 1});
    return p;
}

// progress runs from 0 to 1 and the number is drawn as given, so the caller keeps ring and seconds
// in step.
Panel rewardedVideo(const Engine& e, float progress, int secondsLeft, const HostWords& say) {
    Panel p;
    p.background = Color::hex(0x1d1436);
    const float w = HostScreen::viewWidth(e, Rect{});
    p.shapes.push_back(Shape::roundedRect({0, 0}, {w, HostScreen::kViewHeight}, 0, Color::hex(0x3b2a6b))
                           .withGradient(Color::hex(0x140e26)));
    const Vec2 c{0, 0.6f};
    const float r = 1.5f;
    // The ring fills from twelve o'clock, and clockwise because the angle is reduced: at 0.5 the
    // arc ends at the bottom with the right half filled.
    const float top = std::numbers::pi_v<float> / 2;
    p.shapes.push_back(Shape::stroke(arc(c, r, 0, 2 * std::numbers::pi_v<float>, 72), 0.16f, Color{1, 1, 1, 0.18f}, true));
    // Nothing is drawn at the very start, where both ends of the arc would coincide. Short arcs
    // get at least two segments: at 0.025 the share of 72 would be just one.
    if (progress > 0.001f)
        p.shapes.push_back(Shape::stroke(arc(c, r, top, top - progress * 2 * std::numbers::pi_v<float>,
                                             std::max(2, static_cast<int>(progress * 72))),
                                         0.16f, Color::hex(0xffd166)));
    p.shapes.push_back(Shape::circle(c, r - 0.3f, Color{1, 1, 1, 0.06f}));
    p.texts.push_back({say(HostText::VideoHeading), {0, 3.6f}, fitted(say(HostText::VideoHeading), 0.45f, w - 0.6f), Color{1, 1, 1, 1}, true});
    p.texts.push_back({std::to_string(secondsLeft), c, 1.2f, Color::hex(0xffd166), true});
    // A coin beside the reward.
    p.shapes.push_back(Shape::circle({-1.25f, -1.9f}, 0.28f, Color::hex(0xffd166)));
    p.shapes.push_back(Shape::circle({-1.25f, -1.9f}, 0.18f, Color::hex(0xf4a83a)));
    // Anchored on its left so the text grows away from the coin, whose edge is at -0.97, whatever
    // the language's length.
    p.texts.push_back({say(HostText::VideoReward), {-0.85f, -1.9f}, 0.38f, Color{1, 1, 1, 1}, true, TextAnchor::MiddleLeft});
    p.texts.push_back({say(HostText::VideoLine), {0, -2.7f}, fitted(say(HostText::VideoLine), 0.27f, w - 0.6f), Color{1, 1, 1, 0.7f}});
    addClose(p, e, Color{1, 1, 1, 1});
    return p;
}

Panel bannerStrip(const Engine& e, Rect viewport, const HostWords& say) {
    Panel p;
    p.viewport = viewport;
    p.depth = 999;
    p.background = Color::hex(0xf4f7fb);
    // The view is 10 units high and many wide: everything is laid out from the two ends.
    const float w = HostScreen::viewWidth(e, viewport);
    const float h = HostScreen::kViewHeight;
    const float left = -w / 2, right = w / 2;
    p.shapes.push_back(Shape::roundedRect({0, h / 2 - 0.25f}, {w, 0.5f}, 0, Color::hex(0xffb347)));
    // The badge grows with its word (about 1.5 units a letter) and moves the rest along.
    const std::string badge = say(HostText::BannerBadge);
    const auto letters = static_cast<float>(
        std::count_if(badge.begin(), badge.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    // A badge of four letters is 6.8 wide and moves the fish and the text 4 units to the right.
    // With one letter the minimum of 2.8 holds and nothing moves.
    const float badgeW = std::max(2.8f, 1.5f * letters + 0.8f);
    const float shift = badgeW - 2.8f;
    p.shapes.push_back(Shape::roundedRect({left + 0.5f + badgeW / 2, 2.3f}, {badgeW, 3.2f}, 0.6f, Color::hex(0xffb347)));
    p.texts.push_back({badge, {left + 0.5f + badgeW / 2, 2.3f}, 2.4f, Color::hex(0x10243a), true});
    // The tail tips are 0.95 * 4.2 = 3.99 left of the centre, so they start at 3.61 from the left
    // end, just past the smallest badge's end at 3.3.
    addFish(p, {left + shift + 7.6f, -0.6f}, 4.2f, Color::hex(0x1f6f8b));
    // The name and the line end short of the play button.
    const float textAt = left + shift + 12.0f, buttonAt = right - 8.0f, buttonW = 12.0f;
    // With w at 72 and the smallest badge, the text starts at -24 and the button's left edge is at
    // 22; one unit of gap leaves 45 for the text.
    const float textRoom = buttonAt - buttonW / 2 - 1.0f - textAt;
    p.texts.push_back({std::string(product().displayName), {textAt, 1.6f}, 4.2f, Color::hex(0x10243a), true, TextAnchor::MiddleLeft,
                       textRoom});
    p.texts.push_back({say(HostText::BannerLine), {textAt, -2.6f}, 3.0f, Color::hex(0x3a5068), false, TextAnchor::MiddleLeft,
                       textRoom});
    // The corner radius is half the height, which makes the button's ends full half circles.
    p.shapes.push_back(Shape::roundedRect({buttonAt, 0}, {buttonW, 6.4f}, 3.2f, Color::hex(0x1fb5a8)));
    p.texts.push_back({say(HostText::BannerPlay), {right - 8.0f, 0}, 3.4f, Color{1, 1, 1, 1}, true});
    return p;
}

Panel leaderboard(const Engine& e, const HostWords& say, const std::string& title, const std::vector<BoardRow>& rows, const std::string& note,
                  bool noteOwn) {
    Panel p;
    p.background = Color::hex(0x0f2233);
    const float w = HostScreen::viewWidth(e, Rect{});
    const float rowW = std::min(w * 0.88f, 6.6f);
    p.shapes.push_back(Shape::roundedRect({0, 0}, {w, HostScreen::kViewHeight}, 0, Color::hex(0x1b4965))
                           .withGradient(Color::hex(0x0f2233)));
    // A trophy: cup, handles, stem and foot.
    const Vec2 t{0, 3.55f};
    // The angles are radians: about a quarter to three quarters of a turn gives the left handle's
    // outer half circle, and the next line mirrors it for the right.
    p.shapes.push_back(Shape::stroke(arc({t.x - 0.42f, t.y + 0.05f}, 0.2f, 1.6f, 4.7f, 16), 0.07f, Color::hex(0xffd166)));
    p.shapes.push_back(Shape::stroke(arc({t.x + 0.42f, t.y + 0.05f}, 0.2f, 1.55f, -1.55f, 16), 0.07f, Color::hex(0xffd166)));
    p.shapes.push_back(Shape::polygon({{t.x - 0.45f, t.y + 0.3f}, {t.x + 0.45f, t.y + 0.3f}, {t.x + 0.25f, t.y - 0.25f},
                                       {t.x - 0.25f, t.y - 0.25f}},
                                      Color::hex(0xffd166)));
    p.shapes.push_back(Shape::roundedRect({t.x, t.y - 0.4f}, {0.12f, 0.3f}, 0, Color::hex(0xf4a83a)));
    p.shapes.push_back(Shape::roundedRect({t.x, t.y - 0.58f}, {0.55f, 0.12f}, 0.05f, Color::hex(0xf4a83a)));
    p.texts.push_back({title, {0, 2.6f}, 0.5f, Color{1, 1, 1, 1}, true});
    // Ten rows close up a little so the last keeps clear of the line under them.
    const float rowH = std::min(0.62f, 5.25f / std::max(1.0f, static_cast<float>(rows.size()) - 0.5f));
    // The row height is chosen so that the last row's slot ends no lower than 1.75 - 5.25 = -3.5,
    // above the note at -3.85. Up to eight rows keep the full 0.62; ten get about 0.55.
    float y = 1.75f;
    if (rows.empty()) p.texts.push_back({say(HostText::BoardEmpty), {0, y}, fitted(say(HostText::BoardEmpty), 0.3f, rowW), Color{1, 1, 1, 0.7f}});
    for (const BoardRow& r : rows) {
        // The highlight wins over the own-row band when a row has both flags.
        const Color fill = r.highlighted ? Color::hex(0xffd166) : r.own ? kOwnRowBand : Color{1, 1, 1, 0.08f};
        // Dark ink on the light bands: white on the teal would read poorly.
        const Color ink = r.highlighted || r.own ? Color::hex(0x10243a) : Color{1, 1, 1, 0.92f};
        p.shapes.push_back(Shape::roundedRect({0, y}, {rowW, rowH - 0.1f}, 0.16f, fill));
        p.texts.push_back({std::to_string(r.rank), {-rowW / 2 + 0.35f, y}, 0.3f, ink, true, TextAnchor::MiddleLeft});
        // The mark for a new best is joined to the player text, so it moves with the name's length
        // and needs no place of its own.
        p.texts.push_back({r.highlighted ? r.player + "  · " + say(HostText::BoardNewBest) : r.player, {-rowW / 2 + 1.0f, y}, 0.28f, ink,
                           r.highlighted || r.own, TextAnchor::MiddleLeft});
        p.texts.push_back({std::to_string(r.score), {rowW / 2 - 0.35f, y}, 0.32f, ink, true, TextAnchor::MiddleRight});
        y -= rowH;
    }
    // A note about the player's own standing gets the same band and dark ink as an own row, so the
    // two read alike. Other notes are a plain coloured line, and an empty one draws nothing.
    if (!note.empty() && noteOwn) {
        p.shapes.push_back(Shape::roundedRect({0, -3.85f}, {rowW, rowH - 0.1f}, 0.16f, kOwnRowBand));
        p.texts.push_back({note, {0, -3.85f}, fitted(note, 0.26f, rowW - 0.4f), Color::hex(0x10243a), true});
    } else if (!note.empty()) {
        p.texts.push_back({note, {0, -3.85f}, fitted(note, 0.22f, w - 0.6f), Color::hex(0xffd166)});
    }
    p.texts.push_back({say(HostText::BoardClose), {0, -4.3f}, fitted(say(HostText::BoardClose), 0.24f, w - 0.6f), Color{1, 1, 1, 0.6f}});
    addClose(p, e, Color{1, 1, 1, 1});
    return p;
}

Panel shareNotice(const Engine& e, const HostWords& say, const std::string& picturePath, bool textCopied) {
    Panel p;
    // Across the top of the playfield's 9:16 column, above the dialogs' cards.
    const auto sw = static_cast<float>(std::max(1, e.screen().width()));
    const auto sh = static_cast<float>(std::max(1, e.screen().height()));
    // The column is a fraction of the screen's width: 1920 by 1080 gives 607.5 / 1920, about 0.32,
    // while a 9:16 screen gives 1. The sizes are held to at least 1 above, so a screen without a
    // size causes no division by zero.
    const float column = std::min(sw, sh * 9 / 16) / sw;
    // A margin of 4 percent of the column is left at each side. y runs upward, so the notice
    // covers 0.85 to 0.97 of the height.
    p.viewport = {(1 - column) / 2 + 0.04f * column, 0.85f, 0.92f * column, 0.12f};
    p.depth = 1001;
    p.clear = false;
    const float w = HostScreen::viewWidth(e, p.viewport);
    p.shapes.push_back(Shape::roundedRect({0, 0}, {w, HostScreen::kViewHeight}, 1.6f, Color{0.06f, 0.14f, 0.2f, 0.92f}));
    // The path is kept to what fits: its end (the file's name) matters most.
    std::string where = picturePath;
    // The limit is in bytes, so a path with many multi-byte characters is cut to fewer letters. A
    // width of 40 allows 42 bytes, and 8 are allowed however narrow the view.
    const std::size_t most = static_cast<std::size_t>(std::max(8.0f, w / 0.95f));
    if (where.size() > most) {
        // Keeps the last `most` bytes: a path of 50 with room for 42 loses its first 8. The loop
        // then steps past continuation bytes, so the kept part does not begin in the middle of a
        // character.
        std::size_t from = where.size() - most;
        while (from < where.size() && (static_cast<unsigned char>(where[from]) & 0xC0) == 0x80) ++from;
        where = "…" + where.substr(from);
    }
    p.texts.push_back({say(HostText::PictureSaved), {0, 2.9f}, fitted(say(HostText::PictureSaved), 2.1f, w - 2.0f), Color{1, 1, 1, 1}, true});
    // The path has been cut to length already, so its height is fixed, unlike the two translated
    // lines around it.
    p.texts.push_back({where, {0, 0.1f}, 1.7f, Color::hex(0xffd166)});
    const std::string clipboard = say(textCopied ? HostText::TextCopied : HostText::NoClipboard);
    p.texts.push_back({clipboard, {0, -2.9f}, fitted(clipboard, 2.1f, w - 2.0f),
                       Color{1, 1, 1, 0.9f}});
    return p;
}

}  // namespace platform::panels

// Every dialog on every screen shape, with the desktop's banner up: each
// button a player can see lies whole inside the visible playfield (its
// camera's picture, within the scenes' 9:16 column), clear of the banner,
// of every other button, and of every label and picture not its own, and no
// later camera's picture covers it.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <tuple>

#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "localisation/xml_parser.hpp"
#include "foundation/messages.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/hosts/desktop_services.hpp"
#include "scenes/dialog_kit.hpp"
#include "scenes/level.hpp"
#include "tests/services_fixture.hpp"

namespace {

using namespace platform;
using namespace zorvel;

// Screen pixels, origin bottom-left.
struct Box {
    // Corners rather than a corner and a size, so cutting and growing are plain min and max. The
    // default, all zeros, counts as empty.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    // Boxes that don't meet give an inverted result: 0..10 cut with 20..30 is 20..10, which
    // empty() reports. Test empty() before using what comes back.
    Box cut(const Box& o) const { return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)}; }
    // A positive slack forgives that many pixels: 0..10 and 9..20 don't overlap with a slack of 1.
    // A negative slack asks for a gap instead: with -5, 0..10 and 14..20 do overlap, being 4
    // apart.
    bool overlaps(const Box& o, float slack = 1) const {
        return x0 < o.x1 - slack && o.x0 < x1 - slack && y0 < o.y1 - slack && o.y0 < y1 - slack;
    }
    // Here the slack loosens the test too: the box may stick out by that many pixels on a side,
    // which absorbs rounding.
    bool inside(const Box& o, float slack = 1) const {
        return x0 >= o.x0 - slack && x1 <= o.x1 + slack && y0 >= o.y0 - slack && y1 <= o.y1 + slack;
    }
};

// Lets the failure messages below print a box as its two ranges, x first.
std::ostream& operator<<(std::ostream& s, const Box& b) {
    return s << "[" << b.x0 << ".." << b.x1 << " x " << b.y0 << ".." << b.y1 << "]";
}

Box pixels(const Camera& c) {
    const Rect r = c.pixelRect();
    return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// Projects two opposite corners and sorts them, so a view that swaps left and right or up and down
// still gives x0 <= x1 and y0 <= y1.
Box onScreen(const Camera& c, Vec3 lo, Vec3 hi) {
    const Vec3 a = c.worldToScreenPoint(lo), b = c.worldToScreenPoint(hi);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The walk starts at the object itself, so an object is within itself. The checks rely on this to
// excuse a button from its own label or picture.
bool within(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

// One object as one camera shows it; an object two cameras see gets two entries. The pointers
// don't own anything, so an entry is good while the scene's objects live. The duel test leaves
// object null for its fish.
struct Seen {
    const GameObject* object;
    const Camera* camera;
    Box box;      // all of it
    Box visible;  // the part inside its camera's picture
    std::string what;
};

class ScreenLayout : public testing_game::ServicesTest {
protected:
    // The desktop host brings the banner. The small software surface is there so that a real
    // TextRenderer can measure labels; its 64 x 64 size doesn't limit the measured text.
    void SetUp() override {
        launchWith(app::HostKind::Desktop);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        quiet.setEcho(false);
        text = std::make_unique<TextRenderer>(sdl, quiet);
    }
    void TearDown() override {
        // The renderer goes before the surface it draws to, and the text renderer, built on both,
        // before either.
        text.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }

    std::vector<Camera*> sceneCameras() {
        std::vector<Camera*> out;
        // rfind with position 0 is a prefix test: it drops the cameras named HostScreen..., where
        // banner() finds the strip. Depth order is kept, since check() takes a later camera to be
        // drawn over an earlier one.
        for (Camera* c : engine().camerasByDepth())
            if (c->isActiveAndEnabled() && c->gameObject().name().rfind("HostScreen", 0) != 0) out.push_back(c);
        return out;
    }

    // The letters of a label (the middle of its line box), as drawn.
    Box labelBox(const TextLabel& l, const Camera& c) {
        const GameObject& o = l.gameObject();
        const Rect pr = c.pixelRect();
        // orthographicSize is half the picture's height in world units: 1920 pixels at size 5 give
        // 192 pixels a unit.
        const float perUnit = pr.h / (2 * c.orthographicSize);
        const Vec3 scale = o.transform().lossyScale();
        // Line height in world units: characterSize 1 and fontSize 50 at scale 1 give 0.5, which
        // is 96 pixels at 192 a unit.
        const float line = l.characterSize * static_cast<float>(l.fontSize) / 100.0f * std::abs(scale.y);
        // Measured at the whole pixel size the label has on this screen, at least 1, then divided
        // back into world units, so the rounding of the size is part of the result.
        const SDL_Point m = text->measure(l, std::max(1, static_cast<int>(std::lround(line * perUnit))));
        // The measured size already carries the vertical scale, so the width needs just the ratio
        // of x to y. A zero y scale divides by 1 instead.
        const float w = static_cast<float>(m.x) / perUnit * std::abs(scale.x / (scale.y != 0 ? scale.y : 1));
        const float h = static_cast<float>(m.y) / perUnit;
        const Vec3 at = o.transform().position();
        // A half turn may come back as 180 or -180; both count, within a degree. Other angles are
        // measured as if upright.
        const bool turned = std::abs(std::abs(o.transform().rotation().angleZDegrees()) - 180) < 1;
        // The anchor is read as a cell of a 3 x 3 grid, row by row from the top left: 5 gives col
        // 1 and row 1, the middle of the right edge.
        const int a = static_cast<int>(l.anchor), col = a % 3 - 1, row = a / 3;
        // The stretch a text fills along one axis from its anchor point v. Side -1 grows upwards
        // in value, side 1 downwards, 0 both ways, and a half turn swaps the first two: v 2, size
        // 1, side -1 is 2..3, or 1..2 when turned.
        auto span = [turned](float v, float size, int side) {
            if (side == 0) return std::pair{v - size / 2, v + size / 2};
            return (side < 0) != turned ? std::pair{v, v + size} : std::pair{v - size, v};
        };
        const auto [x0, x1] = span(at.x, w, col);
        // Rows count from the top but y grows upwards, so the top row maps to side 1: the text
        // hangs below its anchor.
        const auto [y0, y1] = span(at.y, h, row == 0 ? 1 : row == 1 ? 0 : -1);
        const float mid = (y0 + y1) / 2;
        // Keeps the middle 70% of the line's height, 0.35 either side of the centre; the rest is
        // spacing, which would report touches where no letters meet.
        return onScreen(c, {x0, mid - 0.35f * h, at.z}, {x1, mid + 0.35f * h, at.z});
    }

    static Box shapesBox(const ShapeRenderer& r, const Camera& c) {
        const Transform& t = r.gameObject().transform();
        // Starts inside out so the first point sets all four sides. With no points it stays that
        // way and empty() is true.
        Box b{1e9f, 1e9f, -1e9f, -1e9f};
        for (const Shape& s : r.shapes) {
            // A copy, because ellipses and rounded rectangles are described by centre and size and
            // get two opposite corners in place of their points.
            std::vector<Vec2> pts = s.points;
            if (s.kind == Shape::Kind::Ellipse || s.kind == Shape::Kind::RoundedRect)
                pts = {s.center - s.size * 0.5f, s.center + s.size * 0.5f};
            for (Vec2 p : pts) {
                const Vec3 q = c.worldToScreenPoint(t.transformPoint({p.x, p.y, 0}));
                b = {std::min(b.x0, q.x), std::min(b.y0, q.y), std::max(b.x1, q.x), std::max(b.y1, q.y)};
            }
        }
        return b;
    }

    // What a dialog shows now, seen by each scene camera.
    void collect(std::vector<Seen>& buttons, std::vector<Seen>& marks) {
        // Appends to both lists without clearing them, so callers pass fresh ones. What lies
        // wholly outside a camera's picture is left out for that camera.
        const auto cameras = sceneCameras();
        engine().forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            for (const Camera* c : cameras) {
                if (!c->sees(o)) continue;
                const Box view = pixels(*c);
                const Transform& t = o.transform();
                // A button is known by "Dugme" in its name plus a box collider, so a new button
                // needs both to be checked.
                if (o.name().find("Dugme") != std::string::npos) {
                    if (const auto* box = o.get<BoxCollider>()) {
                        const Vec3 p = t.position(), h = box->size() * 0.5f;
                        // The touch area, not the drawn face, is measured, taken as centred on the
                        // object's position.
                        const Box b = onScreen(*c, {p.x - h.x, p.y - h.y, p.z}, {p.x + h.x, p.y + h.y, p.z});
                        // Both the whole box and its visible part are kept: the first shows that a
                        // button is cut off, the second what it can collide with.
                        if (!b.cut(view).empty()) buttons.push_back({&o, c, b, b.cut(view), o.name()});
                    }
                }
                // A label that is empty or faded to 5% opacity or less has nothing to cover, so it
                // is no mark.
                if (const auto* l = o.get<TextLabel>();
                    l && l->enabled() && !l->text().empty() && l->material().color.a > 0.05f) {
                    const Box b = labelBox(*l, *c);
                    if (!b.cut(view).empty()) marks.push_back({&o, c, b, b.cut(view), o.name() + " \"" + l->text() + "\""});
                }
                // Pictures beside texts and buttons (the kit's icon order), not faces or panels.
                if (const auto* r = o.get<ShapeRenderer>();
                    r && r->enabled() && r->sortingOrder == scenes::dialogs::order::icon && !r->shapes.empty()) {
                    const Box b = shapesBox(*r, *c);
                    if (!b.empty() && !b.cut(view).empty()) marks.push_back({&o, c, b, b.cut(view), o.name() + " (picture)"});
                }
            }
        });
    }

    // The strip is the picture of the banner slot's own host camera. Without an active one there
    // is no strip, and check() skips that test.
    std::optional<Box> banner() {
        Obj cam = engine().find(std::string("HostScreen ") + DesktopBannerClient::kSlot);
        if (!cam || !cam->activeInHierarchy()) return std::nullopt;
        return pixels(*cam->get<Camera>());
    }

    void check(const std::string& where) {
        std::vector<Seen> buttons, marks;
        collect(buttons, marks);
        // Without this the loops below would pass on a screen with no buttons. The assertion
        // leaves check() alone; the calling test goes on.
        ASSERT_FALSE(buttons.empty()) << where;
        const auto cameras = sceneCameras();
        const Rect col = engine().screen().contentColumn();
        const float w = static_cast<float>(engine().screen().width()), h = static_cast<float>(engine().screen().height());
        // contentColumn() is in fractions of the screen: x 0.25 and w 0.5 on 800 pixels give
        // 200..600. The full height is used.
        const Box column{col.x * w, 0, (col.x + col.w) * w, h};
        const auto strip = banner();
        for (const Seen& b : buttons) {
            const std::string at = b.what + " in " + where;
            // Tests the whole box, as the visible part lies inside the view by its making.
            EXPECT_TRUE(b.box.inside(pixels(*b.camera).cut(column))) << at << ": " << b.box << " is not whole inside the view "
                                                                      << pixels(*b.camera).cut(column);
            if (strip) {
                EXPECT_FALSE(b.visible.overlaps(*strip)) << at << ": " << b.visible << " under the banner " << *strip;
            }
            // A later camera that clears its own picture hides what lies under it.
            for (auto it = std::find(cameras.begin(), cameras.end(), b.camera) + 1; it < cameras.end(); ++it)
                if ((*it)->clearWithBackground && !(*it)->sees(*b.object)) {
                    EXPECT_FALSE(b.visible.overlaps(pixels(**it))) << at << ": covered by the picture of "
                                                                    << (*it)->gameObject().name();
                }
            for (const Seen& o : buttons)
                if (&o < &b && o.object != b.object && !within(*o.object, *b.object) && !within(*b.object, *o.object)) {
                    EXPECT_FALSE(b.visible.overlaps(o.visible)) << at << ": " << b.visible << " overlaps " << o.what << " "
                                                                << o.visible;
                }
            // Texts and pictures keep a little air from a button, not just off it.
            const float air = 0.1f * b.camera->pixelRect().h / (2 * b.camera->orthographicSize);
            for (const Seen& m : marks)
                if (!within(*m.object, *b.object) && !within(*b.object, *m.object)) {
                    // The negated air turns the slack into a required gap of 0.1 world units: 19.2
                    // pixels at 192 a unit.
                    EXPECT_FALSE(b.visible.overlaps(m.visible, -air)) << at << ": " << b.visible << " overlaps " << m.what << " "
                                                                   << m.visible;
                }
        }
    }

    void show(int dialog) {
        send(names::Dijalozi, msg::KojiDijalog, dialog);
        frames(3);
    }

    Log quiet;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<TextRenderer> text;
};

// Between the games of a duel: the texts of both halves, the stars and the
// two waiting fish never sit on one another, and each player's label stays
// in the pale strip at their edge, between the spikes and the picture's edge.
TEST_F(ScreenLayout, DuelTextsClearOfEachOtherTheStarsAndTheFish) {
    wait(2);
    const std::pair<int, int> shapes[] = {{540, 960},   {1100, 2000}, {1080, 2160}, {1080, 2280},
                                          {720, 1600},  {1080, 2400}, {800, 600},   {1536, 2048}};
    for (auto [w, h] : shapes) {
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        engine().screen().resize(w, h);
        frames(2);
        show(0);
        Obj duel = engine().find("DuelDugme");
        ASSERT_TRUE(duel) << shape;
        const Camera& cam = *engine().find("Main Camera")->get<Camera>();
        const Vec3 at = cam.worldToScreenPoint(duel->transform().position());
        // Screen points count from the bottom, taps from the top: y 200 on a 960 high screen is
        // tapped at 760.
        tap(at.x, static_cast<float>(h) - at.y);
        wait(0.5);
        const GameObject& dialog = *engine().find("DuelDijalog");

        std::vector<Seen> buttons, marks, texts, pictures;
        collect(buttons, marks);
        for (const Seen& m : marks)
            if (within(*m.object, dialog) && m.object->get<TextLabel>()) texts.push_back(m);
        // Guards against the pairwise checks passing because too few labels were found.
        ASSERT_GE(texts.size(), 4u) << shape;
        engine().forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy() || !within(o, dialog) || o.name().find("Zvezda") == std::string::npos) return;
            // The visible part stays empty, since this test compares whole boxes.
            if (const auto* r = o.get<ShapeRenderer>()) pictures.push_back({&o, &cam, shapesBox(*r, cam), {}, o.name()});
        });
        for (std::string_view fish : {names::SveRibe, names::CPURiba}) {
            // The fish aren't looked for under the dialog; a box of 0.9 x 0.6 units about the
            // position stands for each.
            const Vec3 p = engine().find(fish)->transform().position();
            pictures.push_back({nullptr, &cam, onScreen(cam, {p.x - 0.45f, p.y - 0.3f, p.z}, {p.x + 0.45f, p.y + 0.3f, p.z}), {},
                                std::string(fish)});
        }
        for (const Seen& a : texts) {
            for (const Seen& b : texts)
                if (&a < &b) {
                    EXPECT_FALSE(a.box.overlaps(b.box)) << shape << ": " << a.what << " on " << b.what;
                }
            for (const Seen& p : pictures)
                EXPECT_FALSE(a.box.overlaps(p.box)) << shape << ": " << a.what << " " << a.box << " on " << p.what << " " << p.box;
        }

        // Each player's label, in the strip past the spikes at their edge.
        const Box view = pixels(cam);
        for (auto [label, slab, top] : {std::tuple{"Igrac1DugmmeTekst", "dole", false}, std::tuple{"Igrac2DugmmeTekst", "gore", true}}) {
            Obj o = engine().find(label);
            ASSERT_TRUE(o && o->activeInHierarchy()) << shape << " " << label;
            const Box b = labelBox(*o->get<TextLabel>(), cam);
            const GameObject& edge = *engine().find(slab);
            // The slab's inner face, half a thickness from its centre towards the middle: down
            // from the top slab, up from the bottom one.
            const float face = edge.transform().position().y + (top ? -1 : 1) * scenes::level::slabThickness / 2;
            const float facePx = cam.worldToScreenPoint({0, face, 0}).y;
            EXPECT_TRUE(top ? b.y0 >= facePx && b.y1 <= view.y1 : b.y1 <= facePx && b.y0 >= view.y0)
                << shape << ": " << label << " " << b << " is not between the spikes (" << facePx << ") and the edge " << view;
        }
        backKey();  // leaves the duel: the main scene again
        frames(3);
        if (HasFailure()) return;
    }
}

TEST_F(ScreenLayout, EveryShownButtonIsWholeAndClearOnEveryShape) {
    wait(2);  // the banner is asked for 1.5 s after the bridge starts
    const std::pair<int, int> shapes[] = {{540, 960},  {800, 600},   {1280, 1024}, {2400, 1080}, {1536, 2048}, {1080, 2160},
                                          {1080, 2280}, {1100, 2000}, {720, 1600},  {540, 1200},  {1080, 2400}, {320, 480}};
    for (auto [w, h] : shapes) {
        // The resize comes before the dialogs are sent, in the running game, so the layout has to
        // follow a change of shape without a restart.
        engine().screen().resize(w, h);
        frames(2);
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        for (int dialog : {0, 1, 4, 5, 6}) {
            show(dialog);
            check("dialog " + std::to_string(dialog) + " on " + shape);
        }
        if (HasFailure()) return;  // one shape's faults are enough to read
    }
    // The longest words: the settings' title beside its back button, the game-over buttons.
    engine().screen().resize(540, 960);
    for (const char* word : {"nemacki", "ruski", "portugalski", "grcki"}) {
        // The language is stored before the parser is called, and the dialogs are sent again
        // before they are measured.
        store().setText(keys::jezik, word);
        engine().find("Lokalizacija")->get<xmlParser>()->PromeniJezikeSve();
        for (int dialog : {0, 1, 4, 5, 6}) {
            show(dialog);
            check(std::string("dialog ") + std::to_string(dialog) + " in " + word);
        }
    }
}

}  // namespace

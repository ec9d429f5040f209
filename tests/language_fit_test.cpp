// Every language's texts in the real main scene, measured with the real fonts
// as they are drawn on a 540 x 960 screen: each label fits the box its dialog
// gives it (the face of the button or panel it sits on, less a margin), and
// no two labels a dialog shows together overlap. All of it with larger text
// off and on: drawn a quarter larger, a label that would leave its box is
// drawn smaller to fit.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "duel/oznaka_kompjutera.hpp"
#include "duel/protivnik.hpp"
#include "foundation/accessibility.hpp"
#include "foundation/configuration.hpp"
#include "menus/oznake_opcija.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "game_fixture.hpp"
#include "localisation/jezici.hpp"
#include "localisation/text_slots.hpp"
#include "localisation/xml_parser.hpp"
#include "platform/physics/physics.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "scenes/dialog_kit.hpp"
#include "scenes/level.hpp"

using namespace platform;
using namespace zorvel;

namespace {

constexpr float kScreenH = 960, kScreenW = 540;
constexpr float kPxPerUnit = kScreenH / (2 * scenes::level::cameraSize);
constexpr float kViewMargin = 0.35f;

struct Span {
    float from = 0, to = 0;
    bool overlaps(const Span& o, float slack) const { return from < o.to - slack && o.from < to - slack; }
};
struct Rect {
    Span x, y;
};

// The widest rounded rectangle drawn by the label's parent (or the nearest
// ancestor that draws one), in world x, less a margin; else the view of the
// camera that sees the label, less the width of the walls.
Span roomOf(const GameObject& label, const std::vector<const GameObject*>& cameras) {
    for (const GameObject* o = label.parent(); o; o = o->parent()) {
        const auto* r = o->get<ShapeRenderer>();
        if (!r) continue;
        const Shape* widest = nullptr;
        for (const Shape& s : r->shapes)
            if (s.kind == Shape::Kind::RoundedRect && (!widest || s.size.x > widest->size.x)) widest = &s;
        if (!widest) continue;
        const Transform& t = o->transform();
        const Vec3 a = t.transformPoint({widest->center.x - widest->size.x / 2, widest->center.y, 0});
        const Vec3 b = t.transformPoint({widest->center.x + widest->size.x / 2, widest->center.y, 0});
        const Vec3 top = t.transformPoint({widest->center.x, widest->center.y + widest->size.y / 2, 0});
        const Vec3 bottom = t.transformPoint({widest->center.x, widest->center.y - widest->size.y / 2, 0});
        const float side = std::min(std::abs(b.x - a.x), std::abs(top.y - bottom.y));
        const float margin = std::clamp(0.18f * side, 0.1f, 0.25f);
        return {std::min(a.x, b.x) + margin, std::max(a.x, b.x) - margin};
    }
    const Vec3 at = label.transform().position();
    for (const GameObject* c : cameras) {
        const float half = c->get<Camera>()->orthographicSize * kScreenW / kScreenH;
        const Vec3 p = c->transform().position();
        if (std::abs(at.x - p.x) <= half && std::abs(at.y - p.y) <= c->get<Camera>()->orthographicSize)
            return {p.x - half + kViewMargin, p.x + half - kViewMargin};
    }
    return {at.x, at.x};  // seen by no camera: nothing fits
}

// Shown whenever its dialog is.
bool shownWithDialog(const GameObject& o, const GameObject& dialog) {
    for (const GameObject* p = &o; p && p != &dialog; p = p->parent())
        if (!p->activeSelf()) return false;
    return true;
}

class LanguageFit : public testing_game::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        log.setEcho(false);
        text = std::make_unique<TextRenderer>(sdl, log);
    }
    void TearDown() override {
        text.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    xmlParser& parser() { return *engine().find("Lokalizacija")->get<xmlParser>(); }
    void choose(std::string_view word) {
        store().setText(keys::jezik, word);
        parser().PromeniJezikeSve();
        rects.clear();
    }
    Rect drawn(const TextLabel& l) {
        auto [it, added] = rects.try_emplace(&l);
        if (added) it->second = measureDrawn(l);
        return it->second;
    }
    // Where the label's text is drawn, in world units.
    Rect measureDrawn(const TextLabel& l) {
        const GameObject& o = l.gameObject();
        const Vec3 scale = o.transform().lossyScale();
        const float lineWorld = l.characterSize * static_cast<float>(l.fontSize) / 100.0f * std::abs(scale.y);
        // As the window draws it: at the screen's text scale, within the label's fit width.
        const SDL_Point box =
            text->fit(l, lineWorld * kPxPerUnit * engine().screen().textScale(), l.fitWidth * std::abs(scale.y) * kPxPerUnit)
                .box;
        const float stretch = std::abs(scale.y) > 0 ? std::abs(scale.x / scale.y) : 1.0f;
        const float w = static_cast<float>(box.x) / kPxPerUnit * stretch, h = static_cast<float>(box.y) / kPxPerUnit;
        const Vec3 at = o.transform().position();
        // A label turned half round (the far player's) runs the other way.
        const bool turned = std::abs(std::abs(o.transform().rotation().angleZDegrees()) - 180) < 1;
        auto along = [turned](float v, float size, int side) {  // side: -1 start, 0 middle, 1 end
            if (side == 0) return Span{v - size / 2, v + size / 2};
            const bool grows = (side < 0) != turned;
            return grows ? Span{v, v + size} : Span{v - size, v};
        };
        const int a = static_cast<int>(l.anchor);
        const int col = a % 3 - 1, row = a / 3;  // TextAnchor runs Upper*, Middle*, Lower*
        // The line box has room for accents above and descenders below; the
        // letters themselves fill about its middle 70 %.
        Span y = along(at.y, h, row == 0 ? 1 : row == 1 ? 0 : -1);
        const float mid = (y.from + y.to) / 2;
        y = {mid - 0.35f * h, mid + 0.35f * h};
        return {along(at.x, w, col), y};
    }

    std::map<const TextLabel*, Rect> rects;
    Log log;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<TextRenderer> text;
};

// The same checks with larger text off (false) and on (true).
class LanguageFitAtSize : public LanguageFit, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        LanguageFit::SetUp();
        ASSERT_TRUE(engine().app().setOption(config::largerText, GetParam()));
        access::applyLargerText(engine());
        ASSERT_EQ(engine().screen().textScale(), GetParam() ? access::kLargerText : 1.0f);
    }
};
INSTANTIATE_TEST_SUITE_P(LargerText, LanguageFitAtSize, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "On" : "Off"; });

// The pictures beside a label: what its parent and its siblings draw on the
// picture order (a tick, a coin, an arrow), in world units.
std::vector<std::pair<std::string, Rect>> picturesBeside(const TextLabel& l) {
    std::vector<std::pair<std::string, Rect>> out;
    const GameObject* parent = l.gameObject().parent();
    if (!parent) return out;
    // The parent shows whenever the label does; a sibling may be switched off.
    auto take = [&](const GameObject& o) {
        const auto* r = o.get<ShapeRenderer>();
        if (!r || (&o != parent && !o.activeSelf()) || r->sortingOrder != scenes::dialogs::order::icon) return;
        Rect b{{1e9f, -1e9f}, {1e9f, -1e9f}};
        for (const Shape& sh : r->shapes) {
            std::vector<Vec2> pts = sh.points;
            if (sh.kind == Shape::Kind::Ellipse || sh.kind == Shape::Kind::RoundedRect)
                pts = {sh.center - sh.size * 0.5f, sh.center + sh.size * 0.5f};
            const float reach = sh.kind == Shape::Kind::Stroke ? std::abs(sh.strokeWidth) / 2 : 0;
            for (Vec2 p : pts) {
                const Vec3 w = o.transform().transformPoint({p.x, p.y, 0});
                b.x = {std::min(b.x.from, w.x - reach), std::max(b.x.to, w.x + reach)};
                b.y = {std::min(b.y.from, w.y - reach), std::max(b.y.to, w.y + reach)};
            }
        }
        if (b.x.from < b.x.to) out.push_back({o.name(), b});
    };
    take(*parent);
    for (const auto& c : parent->children())
        if (c.get() != &l.gameObject()) take(*c);
    return out;
}

// The buttons beside a label (its siblings that take presses), in world units,
// each widened by the room the focus ring takes at its sides.
std::vector<std::pair<std::string, Rect>> buttonsBeside(const TextLabel& l) {
    constexpr float kRing = 0.22f;  // the ring's outer edge, past the button's own
    std::vector<std::pair<std::string, Rect>> out;
    const GameObject* parent = l.gameObject().parent();
    // A label hidden until it takes a button's place (a draw, the chooser's) is never beside it.
    if (!parent || !l.gameObject().activeSelf()) return out;
    for (const auto& c : parent->children()) {
        const auto* box = c->get<BoxCollider>();
        if (c.get() == &l.gameObject() || !c->activeSelf() || !box) continue;
        const Vec3 a = c->transform().transformPoint(box->center() - box->size() * 0.5f);
        const Vec3 b = c->transform().transformPoint(box->center() + box->size() * 0.5f);
        out.push_back({c->name(),
                       Rect{{std::min(a.x, b.x) - kRing, std::max(a.x, b.x) + kRing}, {std::min(a.y, b.y), std::max(a.y, b.y)}}});
    }
    return out;
}

bool isStandIn(const TextLabel& l) {
    const GameObject* p = l.gameObject().parent();
    return p && p->name() == "TekstoviBezDijaloga";
}

std::string describe(const TextLabel& l) { return l.gameObject().name() + " \"" + l.text() + "\""; }

TEST_P(LanguageFitAtSize, EveryFilledSlotFitsItsBoxAndOverlapsNoOtherLabel) {
    const GameObject& dijalozi = *engine().find(names::Dijalozi);
    std::vector<const GameObject*> cameras;
    engine().forEachObject([&](GameObject& o) {
        if (o.get<Camera>()) cameras.push_back(&o);
    });
    for (const jezici::Jezik& j : jezici::kJezici) {
        choose(j.rec);
        const bool thai = j.rec == jezici::kTajlandski;
        const auto& set = thai ? parser().TekstoviThai : parser().Tekstovi;
        std::set<const TextLabel*> filled;
        for (std::size_t i = 0; i < set.size(); ++i) {
            const TextLabel* l = set[i].get();
            if (!l || isStandIn(*l) || l->text().empty()) continue;
            filled.insert(l);
            const Rect r = drawn(*l);
            const Span room = roomOf(l->gameObject(), cameras);
            // FACTORS=1 prints the scale factor each entry would need to fit (entries shared
            // by several slots: take the smallest), for whoever edits the assets.
            if (std::getenv("FACTORS") && !thai) {
                const float p = l->gameObject().transform().position().x;
                float f = 1;
                if (r.x.to > p + 1e-4f) f = std::min(f, (room.to - p) / (r.x.to - p));
                if (r.x.from < p - 1e-4f) f = std::min(f, (p - room.from) / (p - r.x.from));
                std::printf("FACTOR %s %d %.4f\n", std::string(j.rec).c_str(), zorvel::slots::kMainTable[i], f);
            }
            for (const auto& [name, pic] : picturesBeside(*l))
                EXPECT_FALSE(r.x.overlaps(pic.x, 0) && r.y.overlaps(pic.y, 0))
                    << j.rec << " slot " << i << ": " << describe(*l) << " runs into the picture " << name;
            for (const auto& [name, button] : buttonsBeside(*l))
                EXPECT_FALSE(r.x.overlaps(button.x, 0) && r.y.overlaps(button.y, 0))
                    << j.rec << " slot " << i << ": " << describe(*l) << " runs into the button " << name << " or its focus ring";
            EXPECT_TRUE(r.x.from >= room.from - 1e-3f && r.x.to <= room.to + 1e-3f)
                << j.rec << (thai ? " Thai label " : " slot ") << i << ": " << describe(*l) << " spans " << r.x.from
                << " to " << r.x.to << ", its box " << room.from << " to " << room.to;
        }
        // Labels a dialog shows at the same time, one of them a language text.
        for (const auto& dialog : dijalozi.children()) {
            std::vector<const TextLabel*> shown;
            std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
                if (auto* l = o.get<TextLabel>(); l && !l->text().empty() && shownWithDialog(o, *dialog)) shown.push_back(l);
                for (const auto& c : o.children()) walk(*c);
            };
            walk(*dialog);
            for (std::size_t a = 0; a < shown.size(); ++a)
                for (std::size_t b = a + 1; b < shown.size(); ++b) {
                    if (!filled.count(shown[a]) && !filled.count(shown[b])) continue;
                    const Rect ra = drawn(*shown[a]), rb = drawn(*shown[b]);
                    EXPECT_FALSE(ra.x.overlaps(rb.x, 0.01f) && ra.y.overlaps(rb.y, 0.01f))
                        << j.rec << " in " << dialog->name() << ": " << describe(*shown[a]) << " overlaps "
                        << describe(*shown[b]) << " (" << ra.x.from << ".." << ra.x.to << ", " << ra.y.from << ".." << ra.y.to
                                << " and " << rb.x.from << ".." << rb.x.to << ", " << rb.y.from << ".." << rb.y.to << ")";
                }
        }
    }
    choose("engleski");
}

// The computer's name on its half of the duel dialog, at each level, in every
// language: inside the view and clear of every other label the dialog shows.
TEST_P(LanguageFitAtSize, TheComputersLabelFitsAndOverlapsNoOtherLabelInEveryLanguage) {
    for (auto who : {duel::Protivnik::Lako, duel::Protivnik::Normalno, duel::Protivnik::Tesko}) {
        duel::saveOpponent(store(), who);
        engine().loadScene(scene::glavna);
        frames(2);
        std::vector<const GameObject*> cameras;
        GameObject *dialog = nullptr, *name = nullptr;
        engine().forEachObject([&](GameObject& o) {
            if (o.get<Camera>()) cameras.push_back(&o);
            if (o.name() == "DuelDijalog") dialog = &o;
            if (o.name() == "TekstKompjuter") name = &o;
        });
        ASSERT_TRUE(dialog && name);
        dialog->setActive(true);
        const TextLabel& label = *name->get<TextLabel>();
        for (const jezici::Jezik& j : jezici::kJezici) {
            choose(j.rec);
            name->get<OznakaKompjutera>()->PrimeniJezik();
            rects.clear();
            ASSERT_FALSE(label.text().empty()) << j.rec;
            const Rect r = drawn(label);
            const Span room = roomOf(*name, cameras);
            EXPECT_TRUE(r.x.from >= room.from - 1e-3f && r.x.to <= room.to + 1e-3f)
                << j.rec << ": " << describe(label) << " spans " << r.x.from << " to " << r.x.to << ", the view "
                << room.from << " to " << room.to;
            std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
                if (auto* l = o.get<TextLabel>(); l && l != &label && !l->text().empty() && shownWithDialog(o, *dialog)) {
                    const Rect other = drawn(*l);
                    EXPECT_FALSE(r.x.overlaps(other.x, 0.01f) && r.y.overlaps(other.y, 0.01f))
                        << j.rec << ": " << describe(label) << " overlaps " << describe(*l);
                }
                for (const auto& c : o.children()) walk(*c);
            };
            walk(*dialog);
        }
        dialog->setActive(false);
    }
    choose("engleski");
}

// The accessibility labels (the card's button, the page's title and toggles),
// filled by key, in every language: inside their boxes and clear of the ticks' boxes.
TEST_P(LanguageFitAtSize, TheAccessibilityLabelsFitInEveryLanguage) {
    std::vector<const GameObject*> cameras;
    GameObject* dialog = nullptr;
    engine().forEachObject([&](GameObject& o) {
        if (o.get<Camera>()) cameras.push_back(&o);
        if (o.name() == "PodesavanjeDijalog") dialog = &o;
    });
    ASSERT_TRUE(dialog);
    dialog->setActive(true);
    dialog->child("Opcije")->setActive(true);
    auto& texts = *dialog->get<OznakeOpcija>();
    ASSERT_FALSE(texts.oznake.empty());
    for (const jezici::Jezik& j : jezici::kJezici) {
        choose(j.rec);
        texts.PrimeniJezik();
        rects.clear();
        for (const auto& ref : texts.oznake) {
            const TextLabel& l = *ref.get();
            ASSERT_FALSE(l.text().empty()) << j.rec;
            const Rect r = drawn(l);
            const Span room = roomOf(l.gameObject(), cameras);
            EXPECT_TRUE(r.x.from >= room.from - 1e-3f && r.x.to <= room.to + 1e-3f)
                << j.rec << ": " << describe(l) << " spans " << r.x.from << " to " << r.x.to << ", its box " << room.from
                << " to " << room.to;
            for (const auto& [name, pic] : picturesBeside(l))
                EXPECT_FALSE(r.x.overlaps(pic.x, 0) && r.y.overlaps(pic.y, 0)) << j.rec << ": " << describe(l) << " runs into " << name;
            for (const auto& [name, button] : buttonsBeside(l))
                EXPECT_FALSE(r.x.overlaps(button.x, 0) && r.y.overlaps(button.y, 0))
                    << j.rec << ": " << describe(l) << " runs into the button " << name << " or its focus ring";
        }
    }
    dialog->setActive(false);
    choose("engleski");
}

}  // namespace

namespace {

// A dialog that renames a label drops it out of its slot: only the slots whose
// buttons show pictures alone may be left without a label of their own.
TEST_F(LanguageFit, EverySlotFindsItsDialogsLabelButThePictureOnlyButtons) {
    std::set<std::string> standIns;
    for (const auto& ref : parser().Tekstovi)
        if (const TextLabel* l = ref.get(); l && isStandIn(*l)) standIns.insert(l->gameObject().name());
    // A duel against a player has no computer's label.
    EXPECT_EQ(standIns, (std::set<std::string>{"DuelTekst", "IzborRibicaTekst", "ShopTekst", "PodesavanjaTekst",
                                               "NazadPodesavanjaTekst", "Igrac2CPUTekst"}));
    EXPECT_EQ(parser().Tekstovi.size(), 133u);
    EXPECT_EQ(parser().TekstoviThai.size(), 133u);
}

}  // namespace

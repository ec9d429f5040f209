#include "scenes/fish_selection_scene.hpp"

#include <string>

#include "foundation/fish_table.hpp"
#include "foundation/names.hpp"
#include "menus/iphone_x_fish_shop.hpp"
#include "menus/izbor_ribica_kontrola.hpp"
#include "menus/kontrola_svih_riba.hpp"
#include "menus/prikaz_stavki.hpp"
#include "platform/anim/animation.hpp"
#include "platform/physics/physics.hpp"
#include "scenes/art/fish_art.hpp"
#include "scenes/art/fish_shapes.hpp"
#include "scenes/art/icons.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/screen_fit.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;
using namespace fishshop;

namespace {

constexpr const char* kLayer = "Prvi";
constexpr Vec2 kCard{1.5f, 2.42f};
// Two rows a stop, a quarter of a stop from its middle: every row the same
// distance from the next, within a stop and across.
constexpr float kColumnPitch = 1.62f, kRowOffset = kStopSpacing / 4;
const Color kRosterWater = Color::hex(0xe3f1f8);
const Color kChosenGold = Color::hex(0xffb21e);
const Color kOwnedTeal = Color::hex(0x139e8f);

GameObject& child(GameObject& parent, std::string name, Vec2 at, float z = 0) {
    return kit::place(parent.engine(), std::move(name), {at.x, at.y, z}, &parent);
}

ShapeRenderer& drawing(GameObject& o, std::vector<Shape> shapes, int sortingOrder) {
    auto& r = o.add<ShapeRenderer>();
    r.shapes = std::move(shapes);
    r.sortingLayer = kLayer;
    r.sortingOrder = sortingOrder;
    return r;
}

void onLayer(GameObject& o, int layer) {
    o.setLayer(layer);
    for (const auto& c : o.children()) onLayer(*c, layer);
}

// Marks the drawings present at the time of the call, hidden ones too, so it has to follow the
// last picture added to a card. Components of other kinds are passed over.
void cacheDrawings(GameObject& o) {
    for (const auto& c : o.components())
        if (auto* r = dynamic_cast<ShapeRenderer*>(c.get())) r->cached = true;
    for (const auto& c : o.children()) cacheDrawings(*c);
}

// The path around a rounded rectangle about the origin, for a closed stroke.
std::vector<Vec2> roundedOutline(Vec2 size, float r) {
    // The corner centres run counter-clockwise from the top right, and corner c sweeps from 90c to
    // 90(c+1) degrees, so one arc's end meets the next by a straight side. For 1.44 by 2.36 with r
    // 0.42 the centres lie at ±0.30 and ±0.76. Keep r within half the shorter side, or the centres
    // change sides.
    std::vector<Vec2> pts;
    const float hx = size.x / 2 - r, hy = size.y / 2 - r;
    const Vec2 corners[] = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
    for (int c = 0; c < 4; ++c) {
        auto quarter = art::fishkit::arc(corners[c], r, r, 90.0f * static_cast<float>(c), 90.0f * static_cast<float>(c + 1), 6);
        pts.insert(pts.end(), quarter.begin(), quarter.end());
    }
    return pts;
}

std::vector<Shape> tick(Vec2 at, float r, Color disc) {
    return {Shape::circle(at, r, disc),
            Shape::stroke({{at.x - r * 0.45f, at.y}, {at.x - r * 0.1f, at.y - r * 0.35f}, {at.x + r * 0.5f, at.y + r * 0.35f}}, r * 0.26f, kWhite)};
}

std::vector<Shape> padlock(Vec2 at, float s) {
    const Color body = Color::hex(0x8a97ab), dark = Color::hex(0x5d6a80);
    // The shackle comes first so that the body covers its open ends: they stop at the lock's
    // centre height, while the body reaches 0.23s above it.
    return {Shape::stroke({{at.x - s * 0.3f, at.y}, {at.x - s * 0.3f, at.y + s * 0.35f}, {at.x, at.y + s * 0.62f}, {at.x + s * 0.3f, at.y + s * 0.35f}, {at.x + s * 0.3f, at.y}},
                          s * 0.16f, dark),
            Shape::roundedRect({at.x, at.y - s * 0.12f}, {s * 0.9f, s * 0.7f}, s * 0.14f, body).withGradient(dark),
            Shape::circle({at.x, at.y - s * 0.1f}, s * 0.1f, Color::hex(0x2c3444))};
}

std::vector<Shape> coinIcon(Vec2 at, float r) {
    // The rim is 0.04r lower than the face, which leaves 0.12r of it showing above and 0.20r
    // below, like a coin's thickness.
    return {Shape::circle({at.x, at.y - 0.04f * r}, r, Color::hex(0xd98c0b)),
            Shape::circle(at, r * 0.84f, Color::hex(0xffd84e)).withGradient(Color::hex(0xffb52b)),
            Shape::polygon({{at.x, at.y + 0.3f * r}, {at.x + 0.22f * r, at.y}, {at.x, at.y - 0.3f * r}, {at.x - 0.22f * r, at.y}}, Color::hex(0xffe79a))};
}

// One roster entry: the fish on its card and its three state pictures.
GameObject& entry(GameObject& row, int n, Vec2 at) {
    GameObject& e = child(row, "Ribica" + std::to_string(n), at);
    auto& states = e.add<zorvel::KontrolaPojedinacnihRibica>();

    ButtonLook card;
    card.face = kWhite;
    GameObject& b = button(e, "RibaDugme" + std::to_string(n), {0, 0}, kCard, card);
    b.get<ShapeRenderer>()->shapes.pop_back();  // the button's shine: invisible on a white card, and a large fill
    GameObject& picture = child(b, "Slika", {0.02f, 0.32f}, -0.02f);
    picture.transform().setLocalScale({1.05f, 1.05f, 1});
    drawing(picture, art::fishPicture(art::fishModel(n)), order::icon);
    label(b, "Broj" + std::to_string(n), {-0.5f, 1.0f}, std::to_string(n), 0.2f, Color::hex(0x9aa7b8), true);

    // The tick above its word: side by side, long words ran into it.
    GameObject& owned = child(b, "Kupljena" + std::to_string(n), {0, -0.72f}, -0.03f);
    drawing(owned, tick({0, 0.2f}, 0.13f, kOwnedTeal), order::icon);
    label(owned, "TekstIme" + std::to_string(n), {0, -0.13f}, "Owned", 0.24f, kOwnedTeal, true);

    GameObject& chosen = child(b, "Izabrana" + std::to_string(n), {0, 0}, -0.03f);
    drawing(chosen, {Shape::stroke(roundedOutline({kCard.x - 0.06f, kCard.y - 0.06f}, 0.42f), 0.09f, kChosenGold, true)}, order::icon);
    GameObject& mark = child(chosen, "Kvacica", {0, -0.72f}, -0.01f);
    drawing(mark, tick({0, 0}, 0.24f, kChosenGold), order::icon + 1);

    GameObject& forSale = child(b, "Nekupljena" + std::to_string(n), {0, -0.62f}, -0.03f);
    drawing(forSale, coinIcon({-0.36f, 0}, 0.13f), order::icon);
    drawing(child(forSale, "Katanac", {0.52f, 1.6f}), padlock({0, 0}, 0.26f), order::icon);
    auto& price = label(forSale, "Cena" + std::to_string(n), {-0.18f, 0}, std::to_string(zorvel::fish::entry(n).price), 0.3f, art::fishkit::kInk, true);
    price.anchor = TextAnchor::MiddleLeft;
    price.alignment = TextAlignment::Left;
    label(forSale, "TekstCena" + std::to_string(n), {0, -0.34f}, "Buy", 0.2f, kSlate, true);

    // A card is hundreds of triangles of still art: drawn once at its size, then copied.
    cacheDrawings(e);
    states.Deca = {owned.handle(), chosen.handle(), forSale.handle()};
    owned.setActive(false);
    chosen.setActive(false);
    return e;
}

GameObject& roster(GameObject& d, Camera& camera) {
    GameObject& r = child(d, std::string(zorvel::names::SveRibice), {kRosterX, 0});
    auto& all = r.add<zorvel::KontrolaSvihRiba>();
    auto& rows = r.add<zorvel::PrikazStavki>();
    rows.kamera = &camera;
    rows.polaVisine = kCard.y / 2 + 0.1f;  // the card and its shadow

    // Between and behind the cards: a press here scrolls too.
    const float bottom = -kStopSpacing * (kStops - 1) - 3.0f, top = 3.0f;
    // Reaches from 3 above the first stop to 3 below the last, and lies at depth 0.5, behind the
    // cards.
    GameObject& back = child(r, "PozadinaDijalog", {0, (top + bottom) / 2}, 0.5f);
    kit::box(back, {6.4f, top - bottom, 0.2f}, true);

    for (int stop = 0; stop < kStops; ++stop) {
        GameObject& row = child(r, "Red" + std::to_string(stop), {0, -kStopSpacing * static_cast<float>(stop)});
        for (int i = 0; i < 6; ++i) {
            // Six cards to a stop, three above and three below: fish 8 has stop 1 and i 1, so it
            // takes the middle of the upper row.
            const int n = stop * 6 + i + 1;
            // The last stop may be part full: fifty fish leave 49 and 50 alone at stop 8.
            if (n > zorvel::fish::kCount) break;
            const Vec2 at{(static_cast<float>(i % 3) - 1) * kColumnPitch, i < 3 ? kRowOffset : -kRowOffset};
            GameObject& card = entry(row, n, at);
            all.Ribice.push_back(card.handle());
            rows.stavke.push_back(card.handle());
        }
    }
    return r;
}

// The fixed parts: the water behind, the title, Back and the coins.
TextLabel& fixedParts(GameObject& f) {
    // The camera's clear colour is the water; a few bubbles on it. Full-screen
    // fills cost every frame, so there are none beyond the clear.
    drawing(child(f, "Pozadina", {0, 0}, 0.6f),
            {Shape::circle({-2.3f, 4.9f}, 0.18f, Color{1, 1, 1, 0.12f}), Shape::circle({2.5f, -4.2f}, 0.26f, Color{1, 1, 1, 0.1f}),
             Shape::circle({2.1f, 4.4f}, 0.1f, Color{1, 1, 1, 0.14f})},
            order::veil);
    // A light edge above and below the roster's window.
    const float half = kRosterView.h * 5.6f;
    // The strips are 0.14 high and centred 0.06 outside the window, so they overlap its edge by
    // 0.01 and leave no gap.
    drawing(child(f, "Okvir", {0, 0}, 0.5f),
            {Shape::roundedRect({0, half + 0.06f}, {6.4f, 0.14f}, 0.0f, Color::hex(0x9fd2ea)),
             Shape::roundedRect({0, -half - 0.06f}, {6.4f, 0.14f}, 0.0f, Color::hex(0x9fd2ea))},
            order::panel);
    label(f, "TekstIzborRibica", {0, 4.95f}, "Choose your fish", 0.5f, kWhite, true);
    // Back shares the row above the roster with the coins: the banner the
    // main menu shows stays up over this dialog, along the screen's bottom.
    constexpr float row = 4.13f;
    const Vec2 badgeAt{0.75f, row};
    TextLabel& coins = coinBadge(f, "Novcici", badgeAt, 0.42f);
    {
        // Too few coins: the badge shakes and its number flushes red.
        auto clip = makeClip(zorvel::IzborRibicaKontrola::kKlipNemaPara, 0.45f, false, {
            {"", Channel::PositionX, {{0, badgeAt.x}, {0.06f, badgeAt.x + 0.12f}, {0.14f, badgeAt.x - 0.12f}, {0.22f, badgeAt.x + 0.08f}, {0.3f, badgeAt.x - 0.04f}, {0.36f, badgeAt.x}}},
            {"NovciciBroj", Channel::ColorG, {{0, 1}, {0.08f, 0.3f}, {0.3f, 0.3f}, {0.45f, 1}}},
            {"NovciciBroj", Channel::ColorB, {{0, 1}, {0.08f, 0.3f}, {0.3f, 0.3f}, {0.45f, 1}}},
        });
        // The clip belongs on the number's parent: its empty path moves the whole badge, and
        // "NovciciBroj" is looked up beneath it. The x keys are absolute, hence built from
        // `badgeAt`. Green and blue fall to 0.3 while red is untouched. It is only added here, not
        // played.
        coins.gameObject().parent()->add<Animation>().addClip(clip);
    }

    ButtonLook look;
    look.face = kSlate;
    GameObject& back = button(f, "BackDugme", {-1.7f, row}, {2.4f, 0.8f}, look);
    std::vector<Shape> arrow = art::icons::back(kWhite);
    art::fishkit::place(arrow, 0.5f);
    drawing(child(back, "Strelica", {-0.75f, 0}, -0.01f), std::move(arrow), order::icon);
    auto& caption = label(back, "NazadIzborRibicaTekst", {0.2f, 0}, "Back", 0.34f, kWhite, true);
    caption.sortingOrder = order::text;
    return coins;
}

Camera& camera(GameObject& at, float size, Rect view, float depth, int layer, Color background) {
    auto& c = at.add<Camera>();
    c.orthographicSize = size;
    c.rect = view;
    c.depth = depth;
    // One bit, so the camera draws this layer and nothing else.
    c.cullingMask = 1u << layer;
    c.backgroundColor = background;
    return c;
}

}  // namespace

GameObject& buildFishSelection(DialogScene& s) {
    GameObject& d = dialog(s, "IzborRibica");
    auto& shop = d.add<zorvel::IzborRibicaKontrola>();

    GameObject& rig = child(d, "KameraZaFishShop", {kRosterX, 0}, -10);
    Camera& rosterCamera = camera(rig, kRosterSize, kRosterView, 2, kRosterLayer, kRosterWater);
    rig.add<zorvel::IphoneXFishShop>();
    GameObject& fixedRig = child(d, "KameraFiksna", {kFixedX, 0}, -10);
    Camera& fixedCamera = camera(fixedRig, s.camera.orthographicSize, {0, 0, 1, 1}, 1, kFixedLayer, Color::hex(0x154a6e));
    // Kept to the 9:16 picture like the playfield; the roster's camera has its own band for tall screens.
    fitTallScreens(fixedCamera);

    GameObject& list = roster(d, rosterCamera);
    onLayer(list, kRosterLayer);
    GameObject& fixed = child(d, "Fiksno", {kFixedX, 0});
    shop.ukupnoNovcica = &fixedParts(fixed);
    onLayer(fixed, kFixedLayer);
    // Clears just these two bits and keeps the main camera's other layers.
    s.camera.cullingMask &= ~((1u << kRosterLayer) | (1u << kFixedLayer));

    shop.kameraZaFishShop = &rosterCamera;
    shop.kameraFiksna = &fixedCamera;
    shop.glavnaKamera = &s.camera;
    shop.NasaKamera = rig.handle();
    // Stops take x and z from the camera rig, but their y counts from zero: stop 2 is at -2 times
    // the spacing, level with row "Red2" while the dialog itself stands at height 0.
    const Vec3 origin = rig.transform().position();
    for (int stop = 0; stop < kStops; ++stop)
        shop.PozicijeKamere.push_back({origin.x, -kStopSpacing * static_cast<float>(stop), origin.z});
    // The roster follows the finger: a finger's travel through the main
    // camera, in roster units.
    shop.preciznost = (kRosterView.h / (2 * kRosterSize)) * (2 * s.camera.orthographicSize);
    shop.lerpPreciznost = 0.35f;
    return d;
}

}  // namespace scenes

/*
 * Builds the coin shop as a tree of objects: a dialog root with the shop script and a veil, a
 * panel on that root, and on the panel the title, the coin badge, the reward buttons and Back. The
 * script is handed the scene's camera and the badge while the tree is built. The buttons get only
 * names, places and looks here, no press handlers, and the caller receives the dialog root.
 */
#include "scenes/shop_scene.hpp"

#include "scenes/art/fish_shapes.hpp"
#include "scenes/art/icons.hpp"
#include "services/shop_dijalog.hpp"

namespace scenes {

using namespace platform;
using namespace dialogs;

namespace {

const Color kFacebook = Color::hex(0x1877f2);
const Color kTwitter = Color::hex(0x1d9bf0);
const Color kVk = Color::hex(0x4c75a3);

std::vector<Shape> heart(Color c) {
    // The circles have radius 0.24 and sit 0.2 off the middle, so they overlap there. The
    // triangle's top edge, 0.86 wide, stays within their 0.88 span.
    return {Shape::circle({-0.2f, 0.12f}, 0.24f, c), Shape::circle({0.2f, 0.12f}, 0.24f, c),
            Shape::polygon({{-0.43f, 0.03f}, {0.43f, 0.03f}, {0, -0.42f}}, c)};
}

std::vector<Shape> speechBubble(Color c) {
    // The body ends at 0.08 - 0.32 = -0.24 and the tail starts at -0.2, so they overlap and no gap
    // shows.
    return {Shape::roundedRect({0, 0.08f}, {0.92f, 0.64f}, 0.22f, c),
            Shape::polygon({{-0.25f, -0.2f}, {-0.02f, -0.2f}, {-0.32f, -0.45f}}, c)};
}

GameObject& socialButton(GameObject& card, std::string name, Vec2 at, Color face, std::vector<Shape> icon,
                         std::string caption) {
    // One size for all five: a pair at x = -1.17 and 1.17 keeps 2.34 - 2.25 = 0.09 between its
    // buttons.
    return button(card, std::move(name), at, {2.25f, 0.95f},
                  {.face = face, .icon = std::move(icon), .label = std::move(caption), .labelHeight = 0.28f});
}

}  // namespace

GameObject& buildShop(DialogScene& s) {
    GameObject& d = dialog(s, "ShopDijalog");
    auto& shop = d.add<zorvel::ShopDijalog>();
    shop.kamera = &s.camera;
    veil(d);
    GameObject& card = panel(d, "Panel", {0, 0.3f}, {5.2f, 8.5f});

    label(card, "TekstProdavnica", {0, 3.6f}, "Free coins", 0.52f, kInk, true);
    shop.ukupnoNovcica = &coinBadge(card, "Novcici", {-0.75f, 2.8f}, 0.42f);

    // Every reward reads as its amount, the same in every language; the
    // pictures say what each button does.
    button(card, "WatchDugme", {0, 1.6f}, {4.4f, 1.2f},
           {.face = kGold, .icon = art::icons::play(kWhite), .label = "+100", .labelHeight = 0.32f});

    socialButton(card, "LikeDugme", {-1.17f, -0.2f}, kFacebook, heart(kWhite), "+100");
    socialButton(card, "TweetDugme", {1.17f, -0.2f}, kTwitter, speechBubble(kWhite), "+100");
    socialButton(card, "ShareFaceDugme", {-1.17f, -1.3f}, kFacebook, art::icons::share(kWhite), "+100");
    socialButton(card, "ShareVKDugme", {1.17f, -1.3f}, kVk, art::icons::share(kWhite), "+100");
    socialButton(card, "LikeVKDugme", {0, -2.4f}, kVk, heart(kWhite), "+100");

    ButtonLook back;
    back.face = kSlate;
    GameObject& b = button(card, "BackDugme", {0, -3.45f}, {2.6f, 0.86f}, back);
    std::vector<Shape> arrow = art::icons::back(kWhite);
    art::fishkit::place(arrow, 0.5f);
    // The arrow is a child object of its own, so it can sit left at -0.8 while the label moves
    // right to 0.25.
    GameObject& strelica = b.engine().create("Strelica", &b);
    strelica.transform().setLocalPosition({-0.8f, 0, -0.01f});
    auto& drawn = strelica.add<ShapeRenderer>();
    drawn.shapes = std::move(arrow);
    drawn.sortingLayer = "Prvi";
    drawn.sortingOrder = order::icon;
    label(b, "TekstNazad1", {0.25f, 0}, "Back", 0.34f, kWhite, true).sortingOrder = order::text;
    return d;
}

}  // namespace scenes

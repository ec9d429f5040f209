/*
 * Assembles dialogs from small objects: each piece becomes a child of the object passed in, placed
 * relative to it, with its look held as shapes or text on one shared sorting layer. Sorting orders
 * and small z steps both put the veil at the back, then panels, then buttons, with labels and
 * pictures in front by default. Buttons get a touch box and a press clip but no action; that is
 * left to the dialog's behaviour.
 */
#include "scenes/dialog_kit.hpp"

#include <algorithm>

#include "platform/anim/animation.hpp"
#include "platform/physics/physics.hpp"
#include "scenes/art/art.hpp"
#include "scenes/art/icons.hpp"

namespace scenes::dialogs {

using namespace platform;

namespace {

constexpr const char* kLayer = "Prvi";

ShapeRenderer& shapesOn(GameObject& o, int sortingOrder) {
    auto& r = o.add<ShapeRenderer>();
    r.sortingLayer = kLayer;
    r.sortingOrder = sortingOrder;
    return r;
}

GameObject& child(GameObject& parent, std::string name, Vec2 at, float z = 0) {
    auto& o = parent.engine().create(std::move(name), &parent);
    o.transform().setLocalPosition({at.x, at.y, z});
    return o;
}

// Alpha stays as it is. Here f is the share of the colour kept, while in lighter it is the share
// of the way to white: 0.5 with f = 0.08 becomes 0.54.
Color darker(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color lighter(Color c, float f) { return {c.r + (1 - c.r) * f, c.g + (1 - c.g) * f, c.b + (1 - c.b) * f, c.a}; }

// Shrinks a little and darkens while held; played back on release.
ClipRef pressClip() {
    // Built once on the first call and shared by every button, so a change to this clip would show
    // on all of them.
    static const ClipRef clip = [] {
        auto c = std::make_shared<Clip>();
        c->name = "dugmiciStandardni";
        c->length = 0.08f;
        const float end = c->length;
        for (Channel ch : {Channel::ScaleX, Channel::ScaleY}) c->curves.push_back({"", ch, {{0, 1}, {end, 0.9f}}});
        for (Channel ch : {Channel::ColorR, Channel::ColorG, Channel::ColorB})
            c->curves.push_back({"", ch, {{0, 1}, {end, 0.8f}}});
        return ClipRef(c);
    }();
    return clip;
}

std::vector<Shape> scaledIcon(std::vector<Shape> icon, float s, Vec2 by) { return scenes::art::scaled(std::move(icon), s, by); }

}  // namespace

GameObject& dialog(DialogScene& s, std::string name) {
    auto& d = s.engine.create(std::move(name), &s.dijalozi);
    d.transform().setLocalPosition({0, 0, kDialogZ});
    // Inactive from the start, so the pieces a builder adds afterwards stay out of sight until the
    // root is activated.
    d.setActive(false);
    return d;
}

GameObject& veil(GameObject& parent, float alpha) {
    auto& v = child(parent, "Veo", {0, 0}, 0.5f);
    shapesOn(v, order::veil).shapes = {Shape::roundedRect({0, 0}, {40, 40}, 0, Color{0.02f, 0.06f, 0.12f, alpha})};
    return v;
}

GameObject& panel(GameObject& parent, std::string name, Vec2 center, Vec2 size, Color face) {
    auto& p = child(parent, std::move(name), center, 0.2f);
    // A fifth of the shorter side, capped at 0.36: a 3 by 1 panel gets 0.2, a 4 by 4 one gets 0.36
    // instead of 0.8. The edge shape reaches 0.03 further on each side, so its radius grows by the
    // same 0.03.
    const float r = std::min(0.36f, std::min(size.x, size.y) * 0.2f);
    shapesOn(p, order::panel).shapes = {
        Shape::roundedRect({0, -0.09f}, {size.x + 0.04f, size.y + 0.04f}, r, Color{0, 0, 0.05f, 0.28f}),
        Shape::roundedRect({0, 0}, {size.x + 0.06f, size.y + 0.06f}, r + 0.03f, kPaperEdge),
        Shape::roundedRect({0, 0}, size, r, lighter(face, 0.06f)).withGradient(darker(face, 0.82f)),
    };
    return p;
}

GameObject& button(GameObject& parent, std::string name, Vec2 center, Vec2 size, const ButtonLook& look) {
    auto& b = child(parent, std::move(name), center);
    auto& box = b.add<BoxCollider>();
    // As large as the face alone; the darker lip drawn `depth` below the face is not counted in.
    box.setSize({size.x, size.y, 0.2f});
    box.setTrigger(true);

    auto& r = shapesOn(b, order::face);
    const float depth = std::min(size.x, size.y) * 0.07f;
    if (look.round) {
        r.shapes = {
            Shape::ellipse({0, -depth}, size, darker(look.face, 0.72f)),
            Shape::ellipse({0, 0}, size, look.face).withGradient(darker(look.face, 0.9f)),
            Shape::ellipse({0, size.y * 0.18f}, {size.x * 0.7f, size.y * 0.4f}, Color{1, 1, 1, 0.16f}),
        };
    } else {
        const float radius = std::min(size.x, size.y) * 0.3f;
        r.shapes = {
            Shape::roundedRect({0, -depth}, size, radius, darker(look.face, 0.72f)),
            Shape::roundedRect({0, 0}, size, radius, lighter(look.face, 0.08f)).withGradient(darker(look.face, 0.92f)),
            Shape::roundedRect({0, size.y * 0.22f}, {size.x * 0.86f, size.y * 0.36f}, radius * 0.8f, Color{1, 1, 1, 0.14f}),
        };
    }
    const bool captioned = !look.label.empty();
    if (!look.icon.empty()) {
        const float side = std::min(size.x, size.y);
        // Zero or less falls back to the button's size: 2.1 by 0.7 gives 0.7 * 0.62 = 0.434. With
        // a caption the icon's centre then goes to x = -1.05 + 0.35 = -0.7.
        const float s = look.iconScale > 0 ? look.iconScale : side * 0.62f;
        // With a caption the icon sits at the left end.
        const Vec2 at = captioned ? Vec2{-size.x / 2 + side * 0.5f, 0} : Vec2{0, 0};
        auto drawn = scaledIcon(look.icon, s, at);
        // Appended after the face's shapes, so the icon draws over them and needs no object of its
        // own.
        r.shapes.insert(r.shapes.end(), drawn.begin(), drawn.end());
    }
    if (captioned) {
        // Moves the caption right to make room for the icon, by 0.28 on a button 0.7 high.
        const float shift = look.icon.empty() ? 0 : std::min(size.x, size.y) * 0.4f;
        auto& t = label(b, look.labelName.empty() ? b.name() + "Tekst" : look.labelName, {shift, 0}, look.label, look.labelHeight, look.ink, true);
        t.sortingOrder = order::text;
    }

    auto& anim = b.add<Animation>();
    // The clip is only attached here; nothing in this function plays it.
    anim.addClip(pressClip());
    return b;
}

TextLabel& label(GameObject& parent, std::string name, Vec2 at, std::string text, float height, Color colour, bool bold) {
    auto& o = child(parent, std::move(name), at, -0.01f);
    auto& t = o.add<TextLabel>();
    t.setText(std::move(text));
    t.characterSize = height;
    t.bold = bold;
    t.material().color = colour;
    t.sortingLayer = kLayer;
    t.sortingOrder = order::text;
    return t;
}

GameObject& picture(GameObject& parent, std::string name, Vec2 at, std::vector<Shape> shapes, float scale,
                    int sortingOrder) {
    auto& o = child(parent, std::move(name), at, -0.02f);
    // Scales the shapes themselves, which leaves the object's own transform scale free for later
    // changes.
    shapesOn(o, sortingOrder).shapes = scaledIcon(std::move(shapes), scale, {0, 0});
    return o;
}

TextLabel& coinBadge(GameObject& parent, std::string name, Vec2 at, float height) {
    // `name` is copied here, not moved, because the number's label is named from it below.
    auto& badge = child(parent, name, at);
    // The coin's radius also places the number: height 0.42 gives r of about 0.26, and the number
    // starts at x = 0.38. The backing runs from about -0.47 to 1.30 and keeps that width whatever
    // the number.
    const float r = height * 0.62f;
    shapesOn(badge, order::face).shapes = {
        Shape::roundedRect({r * 1.6f, 0}, {height * 4.2f, height * 1.5f}, height * 0.75f, Color{0, 0, 0.06f, 0.35f}),
        Shape::circle({0, -0.04f * r}, r, Color::hex(0xd98c0b)),
        Shape::circle({0, 0}, r * 0.84f, Color::hex(0xffd84e)).withGradient(Color::hex(0xffb52b)),
        Shape::polygon({{0, 0.3f * r}, {0.22f * r, 0}, {0, -0.3f * r}, {-0.22f * r, 0}}, Color::hex(0xffe79a)),
    };
    auto& t = label(badge, name + "Broj", {r * 1.45f, 0}, "0", height, kWhite, true);
    // Anchored at its left edge, so a longer number grows away from the coin rather than over it.
    t.anchor = TextAnchor::MiddleLeft;
    t.alignment = TextAlignment::Left;
    return t;
}

}  // namespace scenes::dialogs

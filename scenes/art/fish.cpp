/*
 * Draws the fish in one of its looks and puts it in a scene. One function builds four separate
 * shape lists, for tail, body, fin and eye; the other two either join them into a single still
 * picture or give each its own child object with a renderer. Both keep the same back-to-front
 * order, so the picture and the object look alike. The dead look is laid out upright like the
 * others and turned over as the last step.
 */
#include "platform/core/engine.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/art/art.hpp"

namespace scenes::art {
namespace {

const Color kOrangeTop = Color::hex(0xff7a36);
const Color kOrangeBottom = Color::hex(0xffb04a);
const Color kFinTop = Color::hex(0xff6326);
const Color kFinBottom = Color::hex(0xff8f3a);
const Color kBelly = Color::hex(0xffe2a8);
const Color kInk = Color::hex(0x23263a);
const Color kMouth = Color::hex(0xb8432a);
const Color kWhite = Color::hex(0xffffff);

// Belly up: flip every shape about y = 0, gradients included.
void flipY(std::vector<Shape>& shapes) {
    for (Shape& s : shapes) {
        for (Vec2& p : s.points) p.y = -p.y;
        s.center.y = -s.center.y;
        // Mirroring the points does not turn the gradient, so its two colours trade places to keep
        // each on the side of the fish it was on.
        if (s.gradient) std::swap(s.color, s.color2);
    }
}

Shape gradient(Shape s, Color bottom) { return s.withGradient(bottom); }

}  // namespace

// The look changes the tail, fin, mouth and eye; the dorsal fin and the body with its markings are
// the same for each look before the final flip.
FishParts fishParts(FishLook look) {
    FishParts f;
    const bool flying = look == FishLook::Flying;
    const bool dead = look == FishLook::Dead;
    f.tailPivot = {-0.17f, 0};

    // Tail and dorsal fin sit behind the body, so their roots are hidden.
    if (flying)
        f.tail.push_back(gradient(Shape::polygon({{-0.16f, 0.04f}, {-0.39f, 0.17f}, {-0.32f, 0.0f}, {-0.37f, -0.21f}, {-0.16f, -0.04f}}, kFinTop), kFinBottom));
    else
        f.tail.push_back(gradient(Shape::polygon({{-0.16f, 0.04f}, {-0.37f, 0.2f}, {-0.31f, 0.0f}, {-0.37f, -0.2f}, {-0.16f, -0.04f}}, kFinTop), kFinBottom));
    // The dorsal fin goes into the tail's list, so it is drawn behind the body and belongs to the
    // "Tail" object in addFish.
    f.tail.push_back(Shape::polygon({{-0.13f, 0.17f}, {-0.11f, 0.26f}, {-0.05f, 0.31f}, {0.03f, 0.32f}, {0.1f, 0.2f}}, kFinTop));

    // The body reaches from x = -0.27 to 0.33. With the flying tail's tip at -0.39 the whole fish
    // is 0.72 long, which matches kFishLength; a change to either end should keep that sum.
    f.body.push_back(gradient(Shape::ellipse({0.03f, 0}, {0.6f, 0.46f}, kOrangeTop), kOrangeBottom));
    f.body.push_back(Shape::ellipse({0.07f, -0.1f}, {0.36f, 0.19f}, kBelly));
    f.body.push_back(Shape::ellipse({-0.02f, 0.12f}, {0.22f, 0.07f}, Color::hex(0xffffff, 0.35f)));
    f.body.push_back(Shape::circle({0.12f, -0.04f}, 0.036f, Color::hex(0xff6f6f, 0.5f)));
    if (dead)
        f.body.push_back(Shape::stroke({{0.22f, -0.08f}, {0.25f, -0.07f}, {0.28f, -0.085f}}, 0.02f, kMouth));
    else
        f.body.push_back(Shape::stroke({{0.22f, -0.07f}, {0.25f, -0.088f}, {0.28f, -0.072f}}, 0.02f, kMouth));

    if (flying)  // beating: raised and swept back
        f.fin.push_back(gradient(Shape::polygon({{0.03f, -0.02f}, {-0.05f, 0.05f}, {-0.17f, 0.11f}, {-0.16f, 0.03f}, {-0.07f, -0.06f}}, kFinTop), kFinBottom));
    else
        f.fin.push_back(gradient(Shape::polygon({{0.03f, -0.03f}, {-0.05f, 0.0f}, {-0.14f, -0.02f}, {-0.16f, -0.09f}, {-0.08f, -0.11f}}, kFinTop), kFinBottom));

    const Vec2 eye{0.15f, 0.06f};
    f.eye.push_back(Shape::circle(eye, 0.088f, kWhite));
    if (dead) {
        // Each arm ends about 0.064 from the eye's centre, inside the white's radius of 0.088.
        const float d = 0.045f;
        f.eye.push_back(Shape::stroke({{eye.x - d, eye.y - d}, {eye.x + d, eye.y + d}}, 0.028f, kInk));
        f.eye.push_back(Shape::stroke({{eye.x - d, eye.y + d}, {eye.x + d, eye.y - d}}, 0.028f, kInk));
    } else {
        // The pupil looks further ahead in flight. Its offset plus its radius must stay below
        // 0.088 to keep it within the white: flying, that is about 0.03 + 0.048 = 0.078.
        Vec2 pupil = flying ? Vec2{eye.x + 0.03f, eye.y + 0.004f} : Vec2{eye.x + 0.02f, eye.y - 0.006f};
        f.eye.push_back(Shape::circle(pupil, 0.048f, kInk));
        f.eye.push_back(Shape::circle({pupil.x + 0.017f, pupil.y + 0.02f}, 0.016f, kWhite));
    }

    // All four lists are mirrored about the same line, y = 0, so the parts still fit together; the
    // pivot follows them, which matters as soon as its height is not 0.
    if (dead) {
        flipY(f.tail);
        flipY(f.body);
        flipY(f.fin);
        flipY(f.eye);
        f.tailPivot.y = -f.tailPivot.y;
    }
    return f;
}

std::vector<Shape> fish(FishLook look) {
    FishParts f = fishParts(look);
    std::vector<Shape> all;
    // The order of this list is the stacking order: the body must come after the tail to hide its
    // root, and the eye last.
    for (auto* part : {&f.tail, &f.body, &f.fin, &f.eye}) all.insert(all.end(), part->begin(), part->end());
    return all;
}

// The children take the parent's layer and consecutive sorting orders: a baseOrder of 10 gives
// tail 10, body 11, fin 12 and eye 13, so leave four orders free. The pointers come back in that
// same sequence.
std::vector<platform::GameObject*> addFish(platform::GameObject& parent, FishLook look, int baseOrder) {
    FishParts f = fishParts(look);
    std::vector<platform::GameObject*> out;
    const std::pair<const char*, std::vector<Shape>*> parts[] = {{"Tail", &f.tail}, {"Body", &f.body}, {"Fin", &f.fin}, {"Eye", &f.eye}};
    int order = baseOrder;
    for (auto& [name, shapes] : parts) {
        platform::GameObject& o = parent.engine().create(name, &parent);
        o.setLayer(parent.layer());
        auto& r = o.add<platform::ShapeRenderer>();
        // The list is moved out of f, which is not read again for this part.
        r.shapes = std::move(*shapes);
        r.sortingOrder = order++;
        out.push_back(&o);
    }
    return out;
}

}  // namespace scenes::art

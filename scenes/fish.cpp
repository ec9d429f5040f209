/*
 * Assembles the player's fish and the trail bubbles it leaves. Body and capsule sit on the outer
 * object; pictures and tail point hang under its child "model", which the animator moves by name,
 * so facing, bob and sway leave the collider alone. The bubble builder also serves the duel fish,
 * which pass their own remover.
 */
#include "scenes/fish.hpp"

#include "foundation/names.hpp"
#include "platform/anim/animation.hpp"
#include "round/destroy_effect.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/menjanje_boje_mehurica.hpp"
#include "scenes/level.hpp"
#include "scenes/fish_models.hpp"
#include "scenes/looks.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace platform;

namespace {

// The fish's motion: facing by "pticaLevo", a bob while "Idle", a swimming
// sway in flight, a roll at "smrt". Which model shows is the switcher's.
std::shared_ptr<const AnimatorController> fishController() {
    auto facing = [](float sx) { return Curve{"model", Channel::ScaleX, {{0, sx}}}; };
    auto bob = Curve{"model", Channel::PositionY, {{0, 0}, {0.5f, 0.06f}, {1.0f, 0}}};
    auto still = Curve{"model", Channel::PositionY, {{0, 0}}};
    // Starts and ends at -4 degrees, so the 0.4 s loop joins without a jump.
    auto swim = Curve{"model", Channel::RotationZ, {{0, -4}, {0.2f, 4}, {0.4f, -4}}};
    auto level = Curve{"model", Channel::RotationZ, {{0, 0}}};

    auto c = std::make_shared<AnimatorController>();
    // The idle and swimming states set scale, height and tilt together, so a bob cut off at 0.06
    // or a tilt of 4 degrees doesn't linger in the next one. "smrt" sets no scale and so brings no
    // facing of its own.
    c->states = {
        {"idleDesno", makeClip("idleDesno", 1.0f, true, {facing(1), bob, level})},
        {"idleLevo", makeClip("idleLevo", 1.0f, true, {facing(-1), bob, level})},
        {"plivaDesno", makeClip("plivaDesno", 0.4f, true, {facing(1), still, swim})},
        {"plivaLevo", makeClip("plivaLevo", 0.4f, true, {facing(-1), still, swim})},
        {"smrt", makeClip("smrt", 0.3f, false, {still, Curve{"model", Channel::RotationZ, {{0, 0}, {0.3f, -20}}}})},
    };
    // Three flags give eight combinations, and exactly one row fits each: "smrt" takes four, the
    // other rows one apiece. Mind the direction: "pticaLevo" set picks the "Desno" states, those
    // with scale 1.
    c->transitions = {
        {"", "smrt", {{"smrt", true}}},
        {"", "idleDesno", {{"smrt", false}, {"Idle", true}, {"pticaLevo", true}}},
        {"", "idleLevo", {{"smrt", false}, {"Idle", true}, {"pticaLevo", false}}},
        {"", "plivaDesno", {{"smrt", false}, {"Idle", false}, {"pticaLevo", true}}},
        {"", "plivaLevo", {{"smrt", false}, {"Idle", false}, {"pticaLevo", false}}},
    };
    return c;
}

PrefabRef bubbleTemplate(int kind) {
    return makePrefab("Mehuric" + std::to_string(kind + 1), [kind](GameObject& b) {
        buildTrailBubble<zorvel::DestroyEffect>(b, kind);
        b.add<zorvel::menjanjeBojeMehurica>();
    });
}

}  // namespace

template <class Remover>
void buildTrailBubble(GameObject& b, int kind) {
    auto& rb = b.add<Rigidbody>();
    rb.setMass(level::bubbleMass);
    rb.setUseGravity(false);
    rb.setPlanar(false);  // drifts along depth
    b.add<Remover>();
    // Several bubbles a second: they share one fade rather than each building its own.
    static const ClipRef fade = makeClip("mehur", 0.25f, false, {{"", Channel::ColorA, {{0, 0.9f}, {0.25f, 0.0f}}}});
    auto& pop = b.add<Animation>();
    pop.addClip(fade);
    pop.play("mehur");
    looks::bubble(b, kind);
}

// The template's body is in this .cpp, so a remover used from another file needs a line here or
// the link fails.
template void buildTrailBubble<zorvel::DestroyEffect>(GameObject& b, int kind);
template void buildTrailBubble<zorvel::DestroyEffect1>(GameObject& b, int kind);

FishParts buildPlayerFish(Engine& e) {
    FishParts parts;
    auto& fish = kit::place(e, std::string(zorvel::names::SveRibe), {0, level::fishStartY, 0});
    parts.fish = &fish;
    auto& rb = fish.add<Rigidbody>();
    rb.setMass(level::fishMass);
    auto& capsule = fish.add<CapsuleCollider>();
    capsule.setRadius(level::fishRadius);
    capsule.setHeight(level::fishLength);
    capsule.setDirection(0);

    auto& model = kit::place(e, "model", {}, &fish);
    parts.models = buildFishModels(model, 20);
    auto& anim = fish.add<Animator>();
    anim.setController(fishController());
    anim.setBool("pticaLevo", true);  // rests facing the first wall it will fly to

    // On the model, so the tail point turns with the fish.
    parts.rep = kit::place(e, "rep", {-level::fishLength / 2, 0, 0.05f}, &model).handle();
    for (int k = 0; k < 3; ++k) parts.bubbles[static_cast<std::size_t>(k)] = bubbleTemplate(k);
    return parts;
}

}  // namespace scenes

/*
 * Sorts a fish's contacts and applies the velocities, impulses and trail bubbles of its motion.
 * Nothing is kept here between calls: speeds, template and tail stay with the calling behaviour,
 * and a trail runs on as that owner's sequences.
 */
#include "round/fish_motion.hpp"

#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "round/fish_helpers.hpp"

namespace zorvel::fish {

using namespace platform;

// Names go first, so an object named as a wall counts as one whatever its tag.
Touch sortContact(std::string_view name, std::string_view tag) {
    if (name == names::levo) return Touch::LeftWall;
    if (name == names::desno) return Touch::RightWall;
    if (tag == tags::prepreka) return Touch::Obstacle;
    if (tag == tags::gore) return Touch::Ceiling;
    if (tag == tags::dole) return Touch::Floor;
    return Touch::Other;
}

bool deadly(Touch t) { return t == Touch::Obstacle || t == Touch::Ceiling || t == Touch::Floor; }

// The right wall is a filled optional holding false, so test for a value before reading the side.
std::optional<bool> wallOf(Touch t) {
    if (t == Touch::LeftWall) return true;
    if (t == Touch::RightWall) return false;
    return std::nullopt;
}

namespace {

void makeBubble(Engine& e, const TrailRecipe& recipe, std::size_t k, const PrefabRef& bubble, const Obj& tail) {
    if (!bubble) return;
    const Transform& t = tail->transform();
    const Quat rotation = recipe.upsideDown ? Quat::axisAngle({0, 0, 1}, 180) : t.rotation();
    makeTrailBubble(e, bubble, t.position(), rotation, recipe.scales[k]);
}

}  // namespace

namespace detail {

// The later bubbles: each one waits 0.1 s, then starts the next. Clang 14
// cannot build this coroutine with UBSan, ASan and coverage together (the
// fuzz build: "cannot represent a difference across sections"); it does no
// arithmetic UBSan would check, so UBSan leaves it out.
__attribute__((no_sanitize("undefined"))) Sequence laterBubble(Behaviour& owner, TrailRecipe recipe, std::size_t k, const PrefabRef& bubble, const Obj& tail) {
    // bubble and tail are references held across this wait, so they must outlive the sequence:
    // pass the owner's members, not temporaries.
    co_await Wait{0.1};
    makeBubble(owner.engine(), recipe, k, bubble, tail);
    // k = 1 starts k = 2; there 3 < 3 fails and the chain ends, 0.2 s after the first bubble.
    if (k + 1 < recipe.scales.size()) owner.engine().startSequence(owner, laterBubble(owner, recipe, k + 1, bubble, tail));
}

}  // namespace detail

void startTrail(Behaviour& owner, TrailRecipe recipe, const PrefabRef& bubble, const Obj& tail) {
    makeBubble(owner.engine(), recipe, 0, bubble, tail);
    owner.engine().startSequence(owner, detail::laterBubble(owner, recipe, 1, bubble, tail));
}

void flap(Rigidbody& body, float push) {
    // The vertical speed is wiped first, so a flap climbs alike whether the fish was sinking or
    // rising.
    body.setVelocity({body.velocity().x, 0, 0});
    body.addForce({0, push, 0}, ForceMode::Impulse);
}

void knockBack(Rigidbody& body, float speedX, float push) { body.addForce({-2 * speedX, push, 0}, ForceMode::Impulse); }

float turnAtWall(Rigidbody& body, float speed, bool leftWall, float y) {
    // speed has to be positive: 3 gives 3 off the left wall and -3 off the right.
    const float x = leftWall ? speed : -speed;
    body.setVelocity({x, y < -2.0f ? 2.0f : 1.0f, 0});
    return x;
}

void launch(Rigidbody& body, Animator& anim, const Launch& l) {
    body.setKinematic(false);
    body.setVelocity(l.velocity);
    if (l.push) body.addForce(*l.push, ForceMode::Impulse);
    anim.speed = 0.8f;
    anim.setBool(l.heading, l.headingOn);
}

}  // namespace zorvel::fish

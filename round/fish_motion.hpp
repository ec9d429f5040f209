#pragma once
// How the three fish move: the player's, the second player's and the computer
// fish each call these with their own numbers, so the motion is written once.

#include <array>
#include <optional>
#include <string_view>

#include "platform/anim/animation.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"

namespace zorvel::fish {

// What a contact is to a fish: walls are told apart by name, the rest by tag.
enum class Touch { Other, LeftWall, RightWall, Obstacle, Ceiling, Floor };
Touch sortContact(std::string_view name, std::string_view tag);
// An obstacle, the ceiling or the floor: a touch that ends a flight.
bool deadly(Touch t);
// Which wall a touch is, true for the left one; none for the rest.
std::optional<bool> wallOf(Touch t);

// Three bubbles 0.1 s apart, each made where the tail is then, with its scale
// multiplied by the entry's factor; the second fish's are turned upside down.
struct TrailRecipe {
    std::array<float, 3> scales;
    bool upsideDown = false;
};
inline constexpr TrailRecipe kPlayerTrail{{0.6f, 0.9f, 1.2f}, false};
inline constexpr TrailRecipe kSecondPlayerTrail{{0.6f, 0.9f, 1.2f}, true};  // upside down, as that fish is drawn
inline constexpr TrailRecipe kComputerTrail{{1.4f, 1.2f, 1.0f}, false};

// The first bubble now, the others by sequences of `owner`. `bubble` and
// `tail` are read at each bubble, as the owner holds them then; no bubble
// template, no bubbles.
void startTrail(platform::Behaviour& owner, TrailRecipe recipe, const platform::PrefabRef& bubble, const platform::Obj& tail);

// Keeps the horizontal speed; the vertical speed restarts from `push`.
void flap(platform::Rigidbody& body, float push);

// A spike throws the fish back against its heading, twice as fast, and up by `push`.
void knockBack(platform::Rigidbody& body, float speedX, float push);

// Leaves a wall at `speed` away from it, climbing 2 below y = -2 and 1 above.
// Returns the new horizontal speed, signed.
float turnAtWall(platform::Rigidbody& body, float speed, bool leftWall, float y);

// The first flight of a game: the body wakes with `velocity`, gets `push` as
// one impulse when there is one, and the animation runs facing `heading`.
struct Launch {
    platform::Vec3 velocity;
    std::optional<platform::Vec3> push;
    std::string_view heading;
    bool headingOn = true;
};
void launch(platform::Rigidbody& body, platform::Animator& anim, const Launch& l);

}  // namespace zorvel::fish

#pragma once
// Animation clips: keyframed curves on an object or its descendants.
// Values are sampled with linear interpolation and written as they are
// (local position, local z rotation in degrees, local scale, material colour).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/handles.hpp"

namespace platform {

class GameObject;

enum class Channel {
    PositionX, PositionY, PositionZ,
    RotationZ,
    ScaleX, ScaleY, ScaleZ,
    ColorR, ColorG, ColorB, ColorA,
    Visible,  // the first renderer is drawn while the value is above 0.5
};

struct Key {
    float time = 0;
    float value = 0;
};

struct Curve {
    std::string path;  // child names joined by '/', "" for the object itself
    Channel channel = Channel::PositionX;
    std::vector<Key> keys;  // sorted by time
    float sample(float t) const;
};

struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<Curve> curves;

    // Writes every curve's value at time t into the object tree rooted at `root`.
    void apply(GameObject& root, float t) const;

    // The same with each curve's object found beforehand (one entry per
    // curve, empty where the path leads nowhere): what a player that plays
    // one clip frame after frame uses.
    std::vector<Obj> resolve(GameObject& root) const;
    void apply(const std::vector<Obj>& targets, float t) const;
};

using ClipRef = std::shared_ptr<const Clip>;

// A clip as the scenes write one: its name, length in seconds, whether it
// loops, and its curves.
inline std::shared_ptr<Clip> makeClip(std::string name, float length, bool loop, std::vector<Curve> curves) {
    return std::make_shared<Clip>(Clip{std::move(name), length, loop, std::move(curves)});
}

}  // namespace platform

#pragma once
// A short fingerprint of the physics state: every body's object name,
// position and velocity, in scene order. Two runs that agree frame by frame
// have the same digests; the first frame whose digest differs is where they
// parted.

#include <cstdint>

namespace platform {

class Engine;

std::uint64_t physicsDigest(const Engine& engine);

}  // namespace platform

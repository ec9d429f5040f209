#pragma once
// The built-in pilot: plays a round the way a player would. It looks only at
// what is on screen (the fish's height and speed, the spikes standing out of
// the wall ahead, the ceiling and the floor) and answers one question each
// frame: tap now or not.

#include <cstdint>
#include <vector>

#include "platform/core/handles.hpp"
#include "platform/core/math.hpp"
#include "pilot/pilot_pace.hpp"

namespace platform {
class Engine;
}

namespace zorvel {

// The playfield's measures as the pilot needs them; the scene supplies them.
struct PilotGeometry {
    float wallInnerX = 2.85f;  // inner faces of the side walls
    float ceilingY = 4.3f;     // inner face of the ceiling
    float floorY = -3.6f;      // inner face of the floor
    float gravity = -25.0f;  // the fish's fall, per second squared
    float flapSpeed = 5.0f;  // the upward speed a tap gives
    float fishRadius = 0.21f;
    float fishHalfLength = 0.36f;
    float spikeReach = 0.5f;       // how far a spike stands out of its wall
    float spikeHalfHeight = 0.13f; // half the height of a spike's body
    std::vector<float> slotY;      // centre heights of the wall slots, top first
    // The fish flown: the player's own, or a duel's second player's fish,
    // which lives upside down (a pull lifts it, a tap pushes it down).
    bool secondPlayer = false;
};

class Pilot {
public:
    explicit Pilot(PilotGeometry g, PilotPace pace = {}, std::uint32_t seed = 1);

    // Whether to tap in this frame.
    bool decide(platform::Engine& e);
    // Whether a round is under way for the pilot to fly.
    bool flying(platform::Engine& e) const { return look(e, view_); }
    // The ceiling's and the floor's inner faces as the pilot flies them, in
    // its own frame (turned over for the second player's fish).
    float ceilingY() const { return ceiling_; }
    float floorY() const { return floor_; }

private:
    struct View {
        platform::Vec3 at;
        platform::Vec3 velocity;
        std::vector<std::uint8_t> spikeOut;  // per slot: a spike out of the wall ahead
        // The heights of the spikes out, on the wall ahead and on the one just
        // left behind: the look-ahead tests them thousands of times a frame.
        std::vector<float> outHeights;
        std::vector<float> behindHeights;
    };
    // A spike and where it stands. Spikes slide in and out of their wall
    // along x only, so the slot and the wall are found once per scene.
    struct Spike {
        platform::Obj obj;
        std::size_t slot = 0;
        bool rightWall = false;
    };
    // A plan played forward: the fish as the look-ahead moves it.
    struct Flight {
        float t = 0;
        int step = 0;
        float x = 0, y = 0, vx = 0, vy = 0;
        float bouncedAt = -1;  // when the fish turned at the wall ahead
    };
    enum class Outcome { Flying, Hits, Clear };

    bool look(platform::Engine& e, View& v) const;
    // The fish and the spikes, found once per scene: looking them up in the
    // whole scene every frame was a fifth of a simulated round's cost.
    void findPlayfield(platform::Engine& e) const;
    void readCeilingAndFloor() const;
    void setCeilingAndFloor(float ceiling, float floor) const;
    float targetHeight(const View& v) const;
    // Whether holding off (or tapping now) keeps the fish clear until it reaches the wall.
    bool safe(const View& v, int firstTap, float target) const;
    bool anyLaterTapIsSafe(const View& v, float target) const;
    Flight start(const View& v) const;
    // One physics step of a plan; `tapStep` is the step a pending tap acts before.
    Outcome fly(const View& v, Flight& f, int& tapStep, float target) const;
    // Plays a plan on from `f` until it hits or is clear.
    bool clearFrom(const View& v, Flight f, int tapStep, float target) const;
    bool hits(const View& v, float x, float y) const;
    bool hitsCeilingOrFloor(float y) const;
    float heightAtTap(float y, float vy) const;
    bool rule(float y, float vy, float target) const;

    // The second player's fish is flown in its own frame: heights turned
    // over, so that its pull is gravity and its push a flap.
    float flip(float y) const { return g_.secondPlayer ? -y : y; }

    PilotGeometry g_;
    // Sums the look-ahead needs every step, worked out once in the same order.
    float spikeGap_ = 0;    // a spike's half height, the fish's radius and the clearance
    float nearWallX_ = 0;   // where the spikes of a wall begin to count
    float gravityStep_ = 0; // the speed gravity takes away in one step
    float tapDrop_ = 0;     // the fall from gravity before a tap acts
    // The ceiling and the floor as the pilot flies them: the scene's when it
    // has them, else the geometry's.
    mutable float ceiling_ = 0, floor_ = 0;
    mutable float middle_ = 0;  // halfway between the ceiling and the floor
    // The spikes are built with the fish's scene: while that fish lives, they stand.
    mutable const platform::Engine* seenIn_ = nullptr;
    mutable platform::Obj fish_;
    mutable platform::Obj ceilingSlab_, floorSlab_;
    mutable PaceKeeper pace_;
    mutable std::vector<Spike> spikes_;
    mutable View view_;  // kept between frames for its buffers
    mutable std::vector<Flight> coast_;  // the flight without a tap, step by step, for the later plans
};

}  // namespace zorvel

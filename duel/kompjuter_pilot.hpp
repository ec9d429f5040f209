#pragma once
// The computer at normal and hard: the built-in pilot's finger on the second
// player's fish. It taps as the second player's touch area would, and lets
// go at once, as a key does; the fish and every rule of the duel are the
// second player's. Runs with the touch input, before the fish's own step.

#include <memory>

#include "platform/core/behaviour.hpp"
#include "pilot/pilot.hpp"

namespace zorvel {

class KompjuterPilot : public platform::Script<KompjuterPilot> {
public:
    static constexpr const char* kClass = "KompjuterPilot";
    static constexpr int kExecutionOrder = -20;
    static void reflect(platform::Reflect<KompjuterPilot>& r);

    // Set with the scene: the field as the pilot sees it, and the level's pace.
    PilotGeometry geometry;
    PilotPace pace;

    int taps = 0;  // taps given this game

    void start() override;
    void update() override;

private:
    std::unique_ptr<Pilot> pilot_;
};

}  // namespace zorvel

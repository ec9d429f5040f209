#pragma once
// The loading screen's progress bar: its fill grows with the Loader's steps,
// redrawn at full roundness whatever its length.

#include "platform/core/behaviour.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class Loader;

class TrakaUcitavanja : public platform::Script<TrakaUcitavanja> {
public:
    static constexpr const char* kClass = "TrakaUcitavanja";
    static void reflect(platform::Reflect<TrakaUcitavanja>& r);

    // Set with the scene.
    platform::Ref<Loader> loader;
    platform::Ref<platform::ShapeRenderer> punjenje;  // drawn from the bar's left end
    platform::Vec2 velicina{4, 0.2f};                 // the whole bar
    platform::Color boja{1, 1, 1, 1};

    void update() override;

private:
    int nacrtano_ = -1;
};

}  // namespace zorvel

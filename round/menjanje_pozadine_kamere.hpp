#pragma once
// The background colour changer on the main camera. It owns the palette
// position that the obstacle changer follows: every "PromeniBojuPozadine"
// steps the pair of entries and starts a one-second blend between them.

#include <cstddef>
#include <vector>

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class menjanjePozadineKamere : public platform::Script<menjanjePozadineKamere>, public flags::menjanjePozadineKamere {
public:
    static constexpr const char* kClass = "menjanjePozadineKamere";
    static void reflect(platform::Reflect<menjanjePozadineKamere>& r);

    // Set with the scene.
    std::vector<platform::Color> boja;  // indexed by brojac / brojac1: at least 25 entries
    // Drawn instead of boja while the colour-safe option is on; indexed alike.
    std::vector<platform::Color> bojaBezbedna;
    platform::Ref<platform::Camera> kamera;

    // State.
    float t = 0;
    float duration = 1;
    bool promeniBoju = false;

    // The score that triggered the step is not needed.
    void PromeniBojuPozadine(int score);

    void onEnable() override;
    void update() override;

private:
    // The entry on show between blends and the set it came from, so that
    // turning the option on or off repaints the water at once.
    std::size_t naPrikazu = 0;
    bool bezbednaNaPrikazu = false;
};

}  // namespace zorvel

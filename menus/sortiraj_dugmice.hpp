#pragma once
// Spreads the main menu's visible buttons evenly across the screen: n active
// buttons each take the middle of one of n equal slots. A screen wider than
// tall keeps the row inside the centred square of side H, and a screen wider
// than the scenes' content column (Screen::contentColumn) inside that column.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class SortirajDugmice : public platform::Script<SortirajDugmice> {
public:
    static constexpr const char* kClass = "SortirajDugmice";
    static void reflect(platform::Reflect<SortirajDugmice>& r);

    // Set with the scene: the buttons in row order and the camera that draws them.
    std::vector<platform::Obj> Dugmici;
    platform::Ref<platform::Camera> HudCamera;
    std::vector<platform::Obj> nizDugmica;

    void DodajDugmiceUNiz();
    void PodesiDugmice();

    // A resized window lays the row out again.
    void update() override;

private:
    int laidOutW_ = 0, laidOutH_ = 0;
};

}  // namespace zorvel

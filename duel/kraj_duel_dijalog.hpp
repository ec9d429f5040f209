#pragma once
// The end of a duel, seen from the first player: "You Win" or "You Lose" in
// the player's language, a menu button and a next-duel button that act at the press.

#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class KrajDuelDijalog : public platform::Script<KrajDuelDijalog> {
public:
    static constexpr const char* kClass = "KrajDuelDijalog";
    static void reflect(platform::Reflect<KrajDuelDijalog>& r);

    // Set with the scene.
    platform::Obj progress;
    platform::Ref<platform::TextLabel> text;
    platform::Ref<platform::Camera> kamera;
    // The language's own words for a win and a loss (labels the language fills).
    platform::Ref<platform::TextLabel> tekstPobede, tekstPoraza;
    // Thai draws twins of those instead, in its own font.
    platform::Ref<platform::TextLabel> tekstPobedeTajlandski, tekstPorazaTajlandski;

    void start() override;
    void update() override;
};

}  // namespace zorvel

#pragma once
// The label on the computer's half of the duel dialogs: it names the
// computer and its level, in the chosen language, where a second player
// would read the tap prompts. Its texts stand past the language slots, found
// in each language asset by key; it fills itself each time its dialog opens,
// so a language chosen meanwhile shows at once.

#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class OznakaKompjutera : public platform::Script<OznakaKompjutera> {
public:
    static constexpr const char* kClass = "OznakaKompjutera";
    static void reflect(platform::Reflect<OznakaKompjutera>& r);

    // The asset keys of the three levels, easy first.
    static constexpr std::string_view kKljucevi[3] = {"racunarLako", "racunarNormalno", "racunarTesko"};

    // Set with the scene.
    platform::Ref<platform::TextLabel> tekst;
    int nivo = 1;  // 1 easy, 2 normal, 3 hard
    platform::Font standardni, arapski, tajlandski;

    void awake() override;
    void onEnable() override;
    // Fills the label from the asset of the stored language.
    void PrimeniJezik();

private:
    platform::Vec3 osnovnaSkala_{1, 1, 1};
};

}  // namespace zorvel

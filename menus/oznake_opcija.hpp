#pragma once
// Labels past the language slots, found in each language asset by key and
// filled each time their dialog opens, so a language chosen meanwhile shows.

#include <string>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class OznakeOpcija : public platform::Script<OznakeOpcija> {
public:
    static constexpr const char* kClass = "OznakeOpcija";
    static void reflect(platform::Reflect<OznakeOpcija>& r);

    // Set with the scene: each label with its asset key.
    std::vector<platform::Ref<platform::TextLabel>> oznake;
    std::vector<std::string> kljucevi;
    platform::Font standardni, arapski, tajlandski;

    void onEnable() override { PrimeniJezik(); }
    void PrimeniJezik();
};

}  // namespace zorvel

#pragma once
// On "KontrolaRibiica": shows the chosen fish's model and fins, and at its
// death the death pose its number lies in, tinted with its colour.

#include <vector>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class PodesavanjeIzboraRibica : public platform::Script<PodesavanjeIzboraRibica> {
public:
    static constexpr const char* kClass = "PodesavanjeIzboraRibica";
    static void reflect(platform::Reflect<PodesavanjeIzboraRibica>& r);

    // Set with the scene: entry n−1 for fish n; five death poses.
    std::vector<platform::Obj> Ribice;
    std::vector<platform::Obj> Peraja;
    std::vector<platform::Obj> Mrtve;

    void IzaberiRibicu();
    void UpaliSmrt();

    void awake() override;

private:
    void hideModels();
};

}  // namespace zorvel

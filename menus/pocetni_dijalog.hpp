#pragma once
// The main menu, dialog 0: the coin balance, Start, the duel, the
// leaderboard, settings, fish selection, the coin shop, more games and the
// privacy policy. It also does the work of each load of the main scene: the
// leaderboard sign-in once per process, the count of loads in "sesije", and
// the set-up of a duel that goes on after a reload.
// Back key: quits the app. Keys act 0.34 s after the click, except
// "PrivacyDugme", which opens its link at once.

#include <vector>

#include "foundation/shared_flags.hpp"
#include "dialogs/dijalog.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class PocetniDijalog : public dialogs::Dijalog<PocetniDijalog>, public flags::PocetniDijalog {
public:
    static constexpr const char* kClass = "PocetniDijalog";
    static void reflect(platform::Reflect<PocetniDijalog>& r);

    // Set with the scene.
    platform::Ref<platform::TextLabel> novcici1;
    platform::Obj Igrac1PozZaDuel;
    platform::Obj Igrac1Dugme, Igrac2Dugme;
    platform::Obj PreprekaGore, PreprekaDole;
    platform::Obj BlokadazaDuel;
    platform::Obj CPU;
    std::vector<platform::Obj> igrac;
    platform::Obj duelDugme;

    // State.
    int sesije = 0;
    bool izadjiIzIgre = true;

    void OsveziDugmice();

    void onEnable() override;
    void onDisable() override;
    void start() override;

protected:
    Keys kljucevi() const override;
    void klik(const std::string& key) override;
    void posleCekanja(const std::string& key) override;
    bool imaNazad() const override { return true; }
    void nazad() override;

private:
    void duelSetUp(bool resetWins);
    void startOrTutorial();
};

}  // namespace zorvel

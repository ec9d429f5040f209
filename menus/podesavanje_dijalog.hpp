#pragma once
// The settings dialog, dialog 6: sound off and on (at once, with its two
// pictures) and the 19 languages (stored at once; 0.34 s later back to the
// menu and every text reloaded). Back key: the main menu at once.
// Its Accessibility button opens the options page in the same dialog: each
// option a toggle with a tick, in force at once and written to the
// configuration file for later launches; the back key or its own back
// button returns to the settings card.

#include <vector>

#include "dialogs/dijalog.hpp"

namespace zorvel {

class PodesavanjeDijalog : public dialogs::Dijalog<PodesavanjeDijalog> {
public:
    static constexpr const char* kClass = "PodesavanjeDijalog";
    static void reflect(platform::Reflect<PodesavanjeDijalog>& r);

    // Set with the scene.
    platform::Obj xmlparser;
    std::vector<platform::Obj> igrac;
    std::vector<platform::Obj> SoundOnOff;  // 0: shown while sound is on; 1: while it is off

    platform::Obj karta;                  // the settings card
    platform::Obj opcije;                 // the options page
    std::vector<platform::Obj> kvacice;   // each option's tick, in the order of kOpcije

    bool sound = false;

    platform::Sequence backDugme();
    platform::Sequence lokalizacijaDijalog();

    void onEnable() override;

protected:
    Keys kljucevi() const override;
    void klik(const std::string& key) override;
    void posleCekanja(const std::string&) override {}
    bool imaNazad() const override { return true; }
    void nazad() override;

private:
    void showSound(bool on);
    void prikaziOpcije(bool on);
    void prikaziKvacice();
};

}  // namespace zorvel

#pragma once
// The fish selection, dialog 4: a roster of fifty fish scrolled by dragging
// (or a stop at a time by the mouse wheel),
// seen through its own camera, with the coin balance and Back fixed through a
// second one. A quick tap (under 0.3 s of real time) on an owned fish chooses
// it; on any other fish it buys it when the coins cover the price.
//
// A press is taken by one camera's step: the fixed camera's when it finds a
// button there (Back), otherwise the scrolling camera's. Its release goes to
// the same step only, so Back never buys the fish behind it.

#include <array>
#include <string>
#include <vector>

#include "foundation/fish_table.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class IzborRibicaKontrola : public platform::Script<IzborRibicaKontrola> {
public:
    static constexpr const char* kClass = "IzborRibicaKontrola";
    static void reflect(platform::Reflect<IzborRibicaKontrola>& r);

    static constexpr double kDuzinaTapa = 0.3;  // seconds of real time
    static constexpr int kBrojStanica = 9;
    // On the coin balance's badge: played when the coins do not cover a price.
    static constexpr const char* kKlipNemaPara = "nemaPara";

    // Set with the scene.
    platform::Ref<platform::TextLabel> ukupnoNovcica;
    std::vector<platform::Obj> igrac;
    platform::Ref<platform::Camera> kameraZaFishShop;
    platform::Ref<platform::Camera> kameraFiksna;
    platform::Ref<platform::Camera> glavnaKamera;  // the pointer's world height while dragging
    platform::Obj NasaKamera;
    std::vector<platform::Vec3> PozicijeKamere;
    float preciznost = 1;
    float lerpPreciznost = 0.3f;

    // State.
    std::string rez, rezFiksnaKamera;
    int PodesiGde = 0;
    bool podesikameru = false;
    bool PoceoScroll = false;
    platform::Vec3 MisDole{}, PocetnaKamera{}, KameraKa{};
    float granicaDole = -45, granicaGore = 0.5f;
    float vremeKlika = 0;
    int zadnjaKupljena1 = 0;
    std::array<int, fish::kCount> ceneRiba{};
    bool pritisakFiksna = false;  // the last press was taken by the fixed camera's step

    IzborRibicaKontrola();

    void PodesiNovcice();
    void PodesiKameru();
    std::string RaycastFunct(platform::Vec2 tach) const;
    std::string RaycastFunct1(platform::Vec2 tach) const;
    platform::Sequence pokreniSapauzom(int nesto);
    platform::Sequence backDugme();

    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;

    // The fish number of a fish button's name, or 0 when it names none.
    static int brojRibe(const std::string& name);

private:
    void press();
    void release();
    void drag();
    void scrollByWheel(int notches);
    void kupi(int n);
    void playSound(int number);
    void startDrag();
    void pokaziDaNemaPara();
};

}  // namespace zorvel

#pragma once
// The player's fish: flight, taps, wall touches, death, the bubble trail, the
// obstacle set-up at each wall, and the round's coins and score.
// One behaviour, split by section over kontrola_ribe*.cpp.

#include <array>
#include <string>

#include "foundation/shared_flags.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class KontrolaRibe : public platform::Script<KontrolaRibe>, public flags::KontrolaRibe {
public:
    static constexpr const char* kClass = "KontrolaRibe";
    static void reflect(platform::Reflect<KontrolaRibe>& r);

    // Set with the scene.
    platform::Obj Prepreke;
    platform::Obj progres;
    std::array<platform::PrefabRef, 3> mehurici;
    platform::Obj rep;
    platform::Ref<platform::Camera> glavnaKamera;
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::TextLabel> ProgressTxt;
    platform::PrefabRef pomoc;
    platform::PrefabRef tekstposleSkupljenogNovcica;

    // State.
    float brzXosa = 3;
    float brzYosa = 5;
    bool pocniIgru = false;
    int score = 0;
    int progress = 0;
    int koliko = 0;
    std::string rez;
    bool izgubio = false;
    bool prviPutIgramDuel = true;
    platform::PrefabRef kojiMehuric;
    platform::Vec3 zadnjaPozNovcica{};
    bool uzmiNovcic = true;

    // Messages.
    void PodesiPrviPut();
    void PodesiIzaRibe();
    void PokreniIgraca();

    void Trag();
    void Krajigre();
    std::string RaycastFunct(platform::Vec2 screenPoint);

    // Obstacle set-up at a wall (kontrola_ribe_obstacles.cpp).
    void PodesiPreprekeLevo();
    void PodesiPreprekeDesno();

    // Coins and score (kontrola_ribe_coins.cpp).
    platform::Sequence pomocDesnoPrikazi();
    platform::Sequence pomocLevoPrikazi();
    void RasporediPomociDesno();
    void RasporediPomociLevo();
    platform::Sequence unistiNovcic();
    void UpaliAnimacijuTekst();
    platform::Sequence unistiTekst();
    void PodesiPomociIScore();

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const platform::Contact& c) override;
    void onTriggerEnter(const platform::Contact& c) override;

private:
    platform::Rigidbody& body();
    void launch();
    void flap();
    void wallTouch(bool leftWall);
    void playSound(int number);
    platform::Sequence UgasiAnimaciju();
    platform::Sequence UgasiAnimacijuDuela();
    platform::Sequence placeCoin(float minX, float maxX);
};

}  // namespace zorvel

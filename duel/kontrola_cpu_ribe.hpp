#pragma once
// The computer fish, on "CPURiba" in place of the second player's fish: it
// steers itself by its height and by the largest free run of duel slots.

#include <string>

#include "duel/cpu_steering.hpp"
#include "foundation/shared_flags.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"

namespace zorvel {

class KontrolaCPURibe : public platform::Script<KontrolaCPURibe>, public flags::KontrolaCPURibe {
public:
    static constexpr const char* kClass = "KontrolaCPURibe";
    static void reflect(platform::Reflect<KontrolaCPURibe>& r);

    // Set with the scene.
    platform::PrefabRef mehurici;
    platform::Obj rep;
    platform::Ref<platform::Animator> anim;

    // State.
    float brzXosa = 3;
    float brzYosa = 6;
    bool izgubio = false;
    int aktivnePrepreke = 0;
    int prviIndeks_pravi = 0;
    int max = 0;
    bool moze = false;
    float korak = 0.95f;
    double vreme = 0;

    // Messages.
    void PokreniRibu();
    void PreprekeAktivne(int count);
    // The duel also tells "CPURiba" of speed stages and bubble picks; the
    // computer fish keeps its speed of 3 and its one bubble, and takes them quietly.
    void povecajBrzinu(const std::string&) {}
    void PodesiIzaRibeIgrac2() {}

    void VratiNajvecuRupu();
    void Krajigre();
    void Trag();

    // The re-flap routine: nothing in the game starts it.
    void PokreniOpet();
    void PokreniKadjeDole();
    void Kombinacija2();
    void PokreniMaloKasnijekadjeGore();

    void awake() override;
    void start() override;
    void update() override;
    void onCollisionEnter(const platform::Contact& c) override;

private:
    platform::Rigidbody& body();
    void flapWith(float y);
    void bounce(bool leftWall);
};

}  // namespace zorvel

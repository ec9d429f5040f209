#pragma once
// The second player's fish in a duel, on "CPURiba": a mirrored world where a
// steady pull lifts it and each tap pushes it down. No score, no coins; its
// speed follows the stages the first player's fish announces.

#include <vector>

#include "foundation/shared_flags.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/physics/physics.hpp"

namespace zorvel {

class KontrolaCPURibe2Igraca : public platform::Script<KontrolaCPURibe2Igraca>, public flags::KontrolaCPURibe2Igraca {
public:
    static constexpr const char* kClass = "KontrolaCPURibe2Igraca";
    static void reflect(platform::Reflect<KontrolaCPURibe2Igraca>& r);

    // The key that lifts the pull again, as a release of the pointer does (developer key).
    static constexpr const char* kPullKey = "M";
    // The upward pull, applied every physics step while it is on.
    static constexpr float kPull = 12;
    // The downward push of a tap at the start of each game.
    static constexpr float kPush = 4;

    // Set with the scene.
    std::vector<platform::Obj> Ribice;  // entry k − 1 shows fish k
    std::vector<platform::Obj> Peraja;
    std::vector<platform::Obj> Mrtve;   // the five death poses
    std::vector<platform::PrefabRef> mehurici;
    platform::Obj rep;
    platform::Ref<platform::Animator> anim;

    // State.
    float brzXosa = -3;
    float brzYosa = kPush;
    float povecanje = 0;
    bool izgubio = false;
    bool PrviPutIgram = true;
    bool gravitacija = true;
    int kojaRibica = 0;
    platform::PrefabRef kojiMehuric;

    // Messages.
    void PokreniRibu();
    void povecajBrzinu(const std::string& stage);
    void PodesiIzaRibeIgrac2();

    void Trag();
    void Krajigre();
    void UpaliSmrt();

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const platform::Contact& c) override;

private:
    platform::Rigidbody& body();
    void prviStart();
    void flap();
    void wallTurn(bool leftWall);
};

}  // namespace zorvel

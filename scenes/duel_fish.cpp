#include "scenes/duel_fish.hpp"

#include <string>

#include "duel/duel_fish_numbers.hpp"
#include "duel/kontrola_cpu_ribe.hpp"
#include "duel/kontrola_cpu_ribe_2_igraca.hpp"
#include "foundation/fish_table.hpp"
#include "foundation/names.hpp"
#include "platform/anim/animation.hpp"
#include "platform/render/renderer.hpp"
#include "round/destroy_effect.hpp"
#include "round/menjanje_boje_mehurica.hpp"
#include "scenes/art/fish_art.hpp"
#include "scenes/fish.hpp"
#include "scenes/fish_models.hpp"
#include "scenes/level.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace platform;

namespace {

// The second fish flies above the first, as far from the middle of the field.
constexpr float kSecondFishY = 1.26f;
// The computer fish's weight: the pull of 12 turned downwards, under which
// its decision steps of 0.7 to 1 s keep it in the field.
constexpr float kComputerFishWeight = 12.0f;

// The computer fish falls under its own weight rather than the world's
// gravity, which is tuned for a player's quicker taps.
class TezinaRibe : public Script<TezinaRibe> {
public:
    static constexpr const char* kClass = "TezinaRibe";
    float tezina = kComputerFishWeight;
    void fixedUpdate() override {
        auto* rb = gameObject().get<Rigidbody>();
        if (rb && !rb->isKinematic()) rb->addForce({0, -tezina * rb->mass(), 0}, ForceMode::Force);
    }
};

// Facing by one flag, belly up by another: the duel fish's two looks.
std::shared_ptr<const AnimatorController> duelFishController(const std::string& facesLeft, bool leftWhenSet,
                                                             const std::string& dead) {
    auto facing = [](float sx) { return Curve{"model", Channel::ScaleX, {{0, sx}}}; };
    auto swim = Curve{"model", Channel::RotationZ, {{0, -4}, {0.2f, 4}, {0.4f, -4}}};
    auto c = std::make_shared<AnimatorController>();
    c->states = {
        {"plivaDesno", makeClip("plivaDesno", 0.4f, true, {facing(1), swim})},
        {"plivaLevo", makeClip("plivaLevo", 0.4f, true, {facing(-1), swim})},
        {"smrt", makeClip("smrt", 0.3f, false, {Curve{"model", Channel::RotationZ, {{0, 0}, {0.3f, -20}}}})},
    };
    c->transitions = {
        {"", "smrt", {{dead, true}}},
        {"", "plivaLevo", {{dead, false}, {facesLeft, leftWhenSet}}},
        {"", "plivaDesno", {{dead, false}, {facesLeft, !leftWhenSet}}},
    };
    return c;
}

GameObject& fishBody(Engine& e, float y, float mass) {
    auto& fish = kit::place(e, std::string(zorvel::names::CPURiba), {0, y, 0});
    auto& rb = fish.add<Rigidbody>();
    rb.setMass(mass);
    rb.setUseGravity(false);
    auto& capsule = fish.add<CapsuleCollider>();
    capsule.setRadius(level::fishRadius);
    capsule.setHeight(level::fishLength);
    capsule.setDirection(0);
    return fish;
}

PrefabRef duelBubble(int kind, bool colouredByFish) {
    return makePrefab("MehuricDuel" + std::to_string(kind + 1), [kind, colouredByFish](GameObject& b) {
        buildTrailBubble<zorvel::DestroyEffect1>(b, kind);
        if (colouredByFish) b.add<zorvel::menjanjeBojeMehurica1>();
    });
}

}  // namespace

GameObject& buildSecondPlayerFish(Engine& e) {
    auto& fish = fishBody(e, kSecondFishY, kSecondFishMass);
    // Upside down: the second player sits at the far end of the device.
    auto& model = kit::place(e, "model", {}, &fish);
    model.transform().setLocalScale({1, -1, 1});
    auto& f = fish.add<zorvel::KontrolaCPURibe2Igraca>();
    FishModels models = buildFishModels(model, 20);
    f.Ribice = std::move(models.ribice);
    f.Peraja = std::move(models.peraja);
    f.Mrtve = std::move(models.mrtve);
    for (int kind = 0; kind < 3; ++kind) f.mehurici.push_back(duelBubble(kind, true));
    f.rep = kit::place(e, "rep", {-level::fishLength / 2, 0, 0.05f}, &model).handle();

    auto& anim = fish.add<Animator>();
    anim.setController(duelFishController("ribaIgrac2", true, "smrt1"));
    anim.setBool("ribaIgrac2", true);  // rests facing the way it will set off
    f.anim = &anim;
    fish.setActive(false);
    return fish;
}

GameObject& buildComputerFish(Engine& e) {
    auto& fish = fishBody(e, kSecondFishY, level::fishMass);
    fish.add<TezinaRibe>();
    // It wears the fish a second player would, so the two sides never look alike.
    auto& model = kit::place(e, "model", {}, &fish);
    auto& r = model.add<ShapeRenderer>();
    r.shapes = art::fishPicture(art::fishModel(zorvel::duel::neighbourFish(zorvel::fish::chosen(e.store()))));
    r.sortingOrder = 20;
    auto& f = fish.add<zorvel::KontrolaCPURibe>();
    f.mehurici = duelBubble(0, false);
    f.rep = kit::place(e, "rep", {-level::fishLength / 2, 0, 0.05f}, &model).handle();
    auto& anim = fish.add<Animator>();
    anim.setController(duelFishController("pticaLevo", false, "smrtCPU"));
    f.anim = &anim;
    fish.setActive(false);
    return fish;
}

}  // namespace scenes

#include "duel/touch_logic.hpp"

#include "duel/duel_keys.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/input.hpp"

namespace zorvel {

using namespace platform;

namespace {
constexpr const char* kArea1 = "Igrac1Dugmme";
constexpr const char* kArea2 = "Igrac2Dugmme";
// Far past anything in the scene: the cast has no practical limit.
constexpr float kUnlimited = 1.0e4f;
}  // namespace

void TouchLogic::reflect(Reflect<TouchLogic>& r) {
    r.field("kamera", &TouchLogic::kamera)
        .field("kliknuto1", &TouchLogic::kliknuto1)
        .field("kliknuto2", &TouchLogic::kliknuto2);
}

void TouchLogic::flapArea(const std::string& name) {
    if (name == kArea1 && !kliknuto1) send(find(names::SveRibe), msg::PokreniIgraca);
    if (name == kArea2 && !kliknuto2) {
        log("Klik dole igrac 2");
        send(find(names::CPURiba), msg::PokreniRibu);
    }
}

void TouchLogic::began(Vec2 at) {
    ray = kamera->screenPointToRay(at);
    rayHitInfo = physics().raycast(ray.origin, ray.direction, kUnlimited);
    if (rayHitInfo && rayHitInfo->object) flapArea(rayHitInfo->object->name());
}

void TouchLogic::ended() {
    if (!rayHitInfo || !rayHitInfo->object) return;
    const std::string& name = rayHitInfo->object->name();
    if (name == kArea1) kliknuto1 = false;
    if (name == kArea2) {
        kliknuto2 = false;
        log("Pusten je " + name);
    }
}

void TouchLogic::update() {
    const Input& in = input();
    // Each player's key: a tap on that player's area, while the area is shown.
    if (in.keyDown(duel::kKeyIgrac1) && find(kArea1)) flapArea(kArea1);
    if (in.keyDown(duel::kKeyIgrac2) && find(kArea2)) flapArea(kArea2);

    if (in.touches().empty()) {
        // A mouse has no touches: its button is the one finger.
        if (in.pointerDown()) began(in.pointerPosition());
        if (in.pointerUp()) ended();
        return;
    }
    // The count is read again after each touch: a flap may change the scene.
    for (std::size_t i = 0; i < input().touches().size(); ++i) {
        const Touch t = input().touches()[i];
        if (t.phase == TouchPhase::Began) {
            began(t.position);
        } else if (t.phase == TouchPhase::Ended) {
            ended();
        }
    }
}

}  // namespace zorvel

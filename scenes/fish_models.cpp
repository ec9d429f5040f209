/*
 * Draws the fish models and death poses as hidden objects under one model and returns their
 * handles in lists. A body carries its tail as a child, but its fin stands in a separate holder,
 * so showing a whole fish means switching on two objects with the same index. The switcher is
 * handed those lists, so the models must be built first.
 */
#include "scenes/fish_models.hpp"

#include <string>

#include "foundation/fish_table.hpp"
#include "foundation/names.hpp"
#include "menus/podesavanje_izbora_ribica.hpp"
#include "platform/anim/animation.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/art/fish_art.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace platform;

namespace {

GameObject& drawn(Engine& e, std::string name, Vec2 at, GameObject& parent, std::vector<Shape> shapes, int order) {
    auto& o = kit::place(e, std::move(name), {at.x, at.y, 0}, &parent);
    // The layer is taken once, here: moving the parent to another layer later needs a walk over
    // its children.
    o.setLayer(parent.layer());
    auto& r = o.add<ShapeRenderer>();
    r.shapes = std::move(shapes);
    r.sortingOrder = order;
    return o;
}

// A loop swinging the object about its own origin, between ±degrees.
void swing(GameObject& o, std::string name, float degrees, float seconds, float phase) {
    // A quarter of the period: 9 degrees over 0.5 s gives keys 0 at 0, 9 at 0.125, -9 at 0.375 and
    // 0 at 0.5. `phase` is an angle, used at both ends so the loop closes.
    const float q = seconds / 4;
    auto& a = o.add<Animation>();
    a.addClip(makeClip(name, seconds, true,
                       {{"", Channel::RotationZ, {{0, phase}, {q, degrees}, {3 * q, -degrees}, {seconds, phase}}}}));
    a.play(name);
}

}  // namespace

FishModels buildFishModels(GameObject& model, int order) {
    Engine& e = model.engine();
    FishModels out;
    auto& ribice = kit::place(e, "Ribice", {}, &model);
    auto& peraja = kit::place(e, "Peraja", {}, &model);
    auto& mrtve = kit::place(e, "Mrtve", {}, &model);
    for (int n = 1; n <= zorvel::fish::kCount; ++n) {
        const art::FishModel& m = art::fishModel(n);
        auto& riba = drawn(e, "Riba" + std::to_string(n), {}, ribice, m.body, order);
        // Placed at its joint, so the swing turns the tail about that point.
        auto& rep = drawn(e, "Rep", m.tailJoint, riba, m.tail, order - 1);
        swing(rep, "vrcanje", 9, 0.5f, 0);
        auto& fin = drawn(e, "Peraja" + std::to_string(n), m.finRoot, peraja, m.fin, order + 1);
        swing(fin, "mahanje", 16, 0.4f, 0);
        riba.setActive(false);
        fin.setActive(false);
        out.ribice.push_back(riba.handle());
        out.peraja.push_back(fin.handle());
    }
    for (int p = 0; p < zorvel::fish::kDeathPoses; ++p) {
        auto& pose = drawn(e, "Mrtva" + std::to_string(p), {}, mrtve, art::deathPose(p), order);
        pose.setActive(false);
        out.mrtve.push_back(pose.handle());
    }
    return out;
}

void buildModelSwitcher(Engine& e, const FishModels& models) {
    auto& o = kit::place(e, std::string(zorvel::names::KontrolaRibiica), {});
    auto& s = o.add<zorvel::PodesavanjeIzboraRibica>();
    s.Ribice = models.ribice;
    s.Peraja = models.peraja;
    s.Mrtve = models.mrtve;
}

}  // namespace scenes

#include "scenes/playfield.hpp"

#include <string>

#include "foundation/accessibility.hpp"
#include "foundation/names.hpp"
#include "scenes/level.hpp"
#include "scenes/looks.hpp"
#include "scenes/palettes.hpp"
#include "scenes/scene_kit.hpp"

namespace scenes {

using namespace platform;
using namespace zorvel;

namespace {

// Where an obstacle rests inside its wall and where it stands when shown,
// as its x relative to the wall's inner face (positive = into the right wall).
constexpr float kHiddenX = level::obstacleReach / 2 + 0.12f;
constexpr float kShownX = -level::obstacleReach / 2;

// Pieces the palette recolours start a round on its first entry, in the set the option asks for.
void firstPaletteColour(GameObject& piece) {
    piece.get<Renderer>()->material().color = palettes::obstacles(access::colourSafe(piece.engine()))[0];
}

GameObject& wall(Engine& e, std::string_view name, bool left) {
    const float side = left ? -1.0f : 1.0f;
    auto& w = kit::place(e, std::string(name), {side * (level::wallInnerX + level::wallThickness / 2), 0.35f, 0});
    w.setTag(std::string(tags::ostaleprepreke));
    kit::box(w, {level::wallThickness, 12, 2});
    looks::wall(w, left);
    firstPaletteColour(w);
    return w;
}

GameObject& slab(Engine& e, std::string_view name, bool ceiling) {
    const float y = ceiling ? level::ceilingY + level::slabThickness / 2 : level::floorY - level::slabThickness / 2;
    auto& s = kit::place(e, std::string(name), {0, y, 0});
    s.setTag(std::string(ceiling ? tags::gore : tags::dole));
    kit::box(s, {level::wallInnerX * 2 + 1, level::slabThickness, 2});
    looks::slab(s, ceiling);
    firstPaletteColour(s);
    return s;
}

// One wall's row: an anchor per slot on the wall's face, with the obstacle
// as its child so the slide clips can move it in local x.
std::vector<Obj> obstacleRow(Engine& e, bool left) {
    const float side = left ? -1.0f : 1.0f;
    auto& row = kit::place(e, left ? "PreprekeLevo" : "PreprekeDesno", {side * level::wallInnerX, 0, 0.1f});
    auto out = kit::slide(left ? "preprekaLevo" : "prepreka", Channel::PositionX, side * kHiddenX, side * kShownX, level::slideSeconds);
    auto back = kit::slide(left ? "preprekaLevoNazad" : "preprekaNazad", Channel::PositionX, side * kShownX, side * kHiddenX,
                           level::slideSeconds);
    // Inside its wall an obstacle is out of sight: it is not drawn there.
    kit::showDuring(*out, true);
    kit::showDuring(*back, false);
    std::vector<Obj> obstacles;
    for (int k = 0; k < level::obstaclesPerWall; ++k) {
        auto& anchor = kit::place(e, (left ? "slotL" : "slotD") + std::to_string(k), {0, level::slotY(k), 0}, &row);
        auto& o = kit::place(e, (left ? "preprekaL" : "preprekaD") + std::to_string(k), {side * kHiddenX, 0, 0}, &anchor);
        o.setTag(std::string(tags::prepreka));
        kit::kinematicBody(o);
        kit::box(o, {level::obstacleReach, level::obstacleBodyHeight, 1});
        auto& anim = o.add<Animation>();
        anim.addClip(out);
        anim.addClip(back);
        looks::obstacle(o, left);
        firstPaletteColour(o);
        o.get<Renderer>()->setEnabled(false);  // starts inside its wall
        obstacles.push_back(o.handle());
    }
    return obstacles;
}

}  // namespace

Playfield buildPlayfield(Engine& e) {
    e.physics().setGravity({0, level::gravity, 0});
    wall(e, names::levo, true);
    wall(e, names::desno, false);
    Playfield p;
    p.ceiling = &slab(e, "gore", true);
    p.floor = &slab(e, "dole", false);
    p.obstaclesRight = obstacleRow(e, false);
    p.obstaclesLeft = obstacleRow(e, true);
    return p;
}

}  // namespace scenes

#include "screen/edge_anchors.hpp"

#include "platform/core/screen.hpp"

namespace zorvel {

using namespace platform;

void placeOnEdge(Transform& t, const Ref<Camera>& camera, const Screen& screen, Edge edge, float offset) {
    // The screen point of each edge, in pixels of the whole screen at depth 0.
    // The bottom one takes half the width by whole-number division, as given.
    int x = 0, y = 0;
    switch (edge) {
        case Edge::Left: break;
        case Edge::Right: x = screen.width(); break;
        case Edge::Top: y = screen.height(); break;
        case Edge::Bottom: x = screen.width() / 2; break;
    }
    const Vec3 world = camera->screenToWorldPoint({static_cast<float>(x), static_cast<float>(y), 0});
    Vec3 p = t.position();
    if (edge == Edge::Left || edge == Edge::Right)
        p.x = world.x + offset;
    else
        p.y = world.y + offset;
    t.setPosition(p);
}

}  // namespace zorvel

/*
 * Walks an object tree for active objects with qualifying names, projects each through the cameras
 * to a screen centre and size, and sorts the results for reading. Objects without an enabled
 * collider, or that no camera places, drop out on the way. The list is built afresh on each call,
 * and the sort needs nothing but the list, so it can run without an engine.
 */
#include "menus/redosled_fokusa.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

using namespace platform;

namespace {

bool focusable(const GameObject& o) {
    const std::string& n = o.name();
    return n.find("Dugme") != std::string::npos || n.find("TutorijalPanel") != std::string::npos;
}

void collect(GameObject& o, std::vector<GameObject*>& out) {
    // An inactive object ends the walk for its whole branch.
    if (!o.activeInHierarchy()) return;
    if (focusable(o)) out.push_back(&o);
    for (auto& c : o.children()) collect(*c, out);
}

std::optional<FokusDugme> place(Engine& e, GameObject& o) {
    const Collider* shape = nullptr;
    for (const Collider* c : o.getAll<Collider>())
        if (c->enabled()) {
            shape = c;
            break;
        }
    if (!shape) return std::nullopt;
    // A shape other than a box is measured as one local unit wide and high.
    Vec3 half{0.5f, 0.5f, 0};
    if (shape->shape() == Collider::Shape::Box) {
        const Vec3 s = static_cast<const BoxCollider*>(shape)->size();
        half = {s.x / 2, s.y / 2, 0};
    }
    const Vec3 centre = o.transform().transformPoint(shape->center());
    const Vec3 corner = o.transform().transformPoint(shape->center() + half);
    const float w = static_cast<float>(e.screen().width()), h = static_cast<float>(e.screen().height());
    const auto cams = e.camerasByDepth();
    std::optional<FokusDugme> seen;
    int rank = -1;
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
        // Counted before the skip below, so a camera has the same rank for each button, whichever
        // cameras see it.
        ++rank;
        const Camera& cam = **it;
        if (!cam.isActiveAndEnabled() || !cam.sees(o)) continue;
        const Vec3 s = cam.worldToScreenPoint(centre), c = cam.worldToScreenPoint(corner);
        const Rect view = cam.pixelRect();
        FokusDugme d{o.name(), {s.x, s.y}, {std::abs(c.x - s.x) * 2, std::abs(c.y - s.y) * 2}, false, rank};
        d.vidljivo = s.x >= view.x && s.x < view.x + view.w && s.y >= view.y && s.y < view.y + view.h && s.x >= 0 &&
                     s.x < w && s.y >= 0 && s.y < h;
        // A lower camera that shows the button wins over a higher one that has it scrolled away.
        if (d.vidljivo) return d;
        // Scrolled out of view, above or below: still in the order, with the camera that scrolls it.
        if (!seen && s.x >= view.x && s.x < view.x + view.w && s.z > 0) seen = d;
    }
    return seen;
}

}  // namespace

void poredajZaCitanje(std::vector<FokusDugme>& d, bool rtl) {
    // Cameras in the order of their highest shown button, then by rank.
    std::map<int, float> top;
    for (const FokusDugme& b : d) {
        // A camera with no visible button keeps this lowest value and sorts after those that have
        // one.
        auto [it, fresh] = top.try_emplace(b.kamera, -std::numeric_limits<float>::max());
        if (b.vidljivo) it->second = std::max(it->second, b.centar.y);
    }
    std::stable_sort(d.begin(), d.end(), [&](const FokusDugme& a, const FokusDugme& b) {
        if (a.kamera != b.kamera) {
            const float ta = top[a.kamera], tb = top[b.kamera];
            return ta != tb ? ta > tb : a.kamera < b.kamera;
        }
        return a.centar.y > b.centar.y;
    });
    // A row: buttons of one camera whose centres lie within half the smaller height of the row's first.
    std::size_t start = 0;
    // Rows are cut by distance from their first button, not from the previous one, so a slanting
    // line cannot chain into one row. With heights of 40 and centres at 100, 85 and 70, 85 joins
    // 100 (15 < 20) but 70 starts a new row (30). The floor of 1 keeps buttons of zero height at
    // equal centres together.
    while (start < d.size()) {
        std::size_t end = start + 1;
        while (end < d.size() && d[end].kamera == d[start].kamera &&
               d[start].centar.y - d[end].centar.y < 0.5f * std::max(1.0f, std::min(d[start].velicina.y, d[end].velicina.y)))
            ++end;
        std::stable_sort(d.begin() + static_cast<std::ptrdiff_t>(start), d.begin() + static_cast<std::ptrdiff_t>(end),
                         [rtl](const FokusDugme& a, const FokusDugme& b) {
                             return rtl ? a.centar.x > b.centar.x : a.centar.x < b.centar.x;
                         });
        start = end;
    }
}

std::vector<FokusDugme> redosledFokusa(Engine& e, GameObject& root, bool rtl) {
    std::vector<GameObject*> objects;
    collect(root, objects);
    std::vector<FokusDugme> out;
    for (GameObject* o : objects)
        if (auto d = place(e, *o)) out.push_back(std::move(*d));
    poredajZaCitanje(out, rtl);
    return out;
}

}  // namespace zorvel

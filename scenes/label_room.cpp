#include "scenes/label_room.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/accessibility.hpp"
#include "platform/engine/engine.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "scenes/dialog_kit.hpp"

namespace scenes {

using namespace platform;

namespace {

// The scenes are laid out for this screen; a wider one only gives more room.
constexpr float kLayoutAspect = 540.0f / 960.0f;
constexpr float kViewMargin = 0.35f;
// How far the focus ring reaches past a button's sides, and a little more.
constexpr float kFocusRingRoom = 0.25f;

struct Room {
    float from = 0, to = 0;
    bool found = false;
};

// The widest rounded rectangle the nearest drawing ancestor has, in world x, less a margin.
Room faceRoom(const GameObject& label) {
    for (const GameObject* o = label.parent(); o; o = o->parent()) {
        const auto* r = o->get<ShapeRenderer>();
        if (!r) continue;
        const Shape* widest = nullptr;
        for (const Shape& s : r->shapes)
            if (s.kind == Shape::Kind::RoundedRect && (!widest || s.size.x > widest->size.x)) widest = &s;
        if (!widest) continue;
        const Transform& t = o->transform();
        const Vec3 a = t.transformPoint({widest->center.x - widest->size.x / 2, widest->center.y, 0});
        const Vec3 b = t.transformPoint({widest->center.x + widest->size.x / 2, widest->center.y, 0});
        const Vec3 top = t.transformPoint({widest->center.x, widest->center.y + widest->size.y / 2, 0});
        const Vec3 bottom = t.transformPoint({widest->center.x, widest->center.y - widest->size.y / 2, 0});
        // Rounded corners take more of a small face.
        const float side = std::min(std::abs(b.x - a.x), std::abs(top.y - bottom.y));
        const float margin = std::clamp(0.18f * side, 0.1f, 0.25f);
        return {std::min(a.x, b.x) + margin, std::max(a.x, b.x) - margin, true};
    }
    return {};
}

Room viewRoom(const GameObject& label, const std::vector<const Camera*>& cameras) {
    const Vec3 at = label.transform().position();
    for (const Camera* c : cameras) {
        const float half = c->orthographicSize * kLayoutAspect;
        const Vec3 p = c->transform().position();
        if (std::abs(at.x - p.x) <= half && std::abs(at.y - p.y) <= c->orthographicSize)
            return {p.x - half + kViewMargin, p.x + half - kViewMargin, true};
    }
    return {};
}

struct Extent {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
};

// A picture drawn beside the label (by its parent or a sibling, on the
// pictures' order: an arrow, a coin, a tick's box) that shares its line
// narrows the room on that side.
Room besidePictures(const TextLabel& l, Room room) {
    const GameObject& self = l.gameObject();
    const GameObject* parent = self.parent();
    if (!parent) return room;
    const Vec3 at = self.transform().position();
    const float line = l.characterSize * static_cast<float>(l.fontSize) / 100.0f *
                       std::abs(self.transform().lossyScale().y) * zorvel::access::kLargerText;
    auto narrow = [&](const GameObject& o) {
        const auto* r = o.get<ShapeRenderer>();
        if (!r || r->sortingOrder != dialogs::order::icon) return;
        Extent b;
        for (const Shape& sh : r->shapes) {
            std::vector<Vec2> pts = sh.points;
            if (sh.kind == Shape::Kind::Ellipse || sh.kind == Shape::Kind::RoundedRect)
                pts = {sh.center - sh.size * 0.5f, sh.center + sh.size * 0.5f};
            const float reach = sh.kind == Shape::Kind::Stroke ? std::abs(sh.strokeWidth) / 2 : 0;
            for (Vec2 p : pts) {
                const Vec3 w = o.transform().transformPoint({p.x, p.y, 0});
                b = {std::min(b.x0, w.x - reach), std::max(b.x1, w.x + reach), std::min(b.y0, w.y - reach),
                     std::max(b.y1, w.y + reach)};
            }
        }
        if (b.x0 > b.x1 || b.y1 < at.y - line / 2 || b.y0 > at.y + line / 2) return;
        if (b.x1 <= at.x) room.from = std::max(room.from, b.x1);
        else if (b.x0 >= at.x) room.to = std::min(room.to, b.x0);
    };
    // A button on the label's line (a title's back button) keeps it off, with
    // room for the focus ring drawn round the button.
    auto keepOff = [&](const GameObject& o) {
        const auto* box = o.get<BoxCollider>();
        if (!box || !o.activeSelf()) return;
        const Vec3 a = o.transform().transformPoint(box->center() - box->size() * 0.5f);
        const Vec3 b = o.transform().transformPoint(box->center() + box->size() * 0.5f);
        if (std::max(a.y, b.y) < at.y - line / 2 || std::min(a.y, b.y) > at.y + line / 2) return;
        if (std::max(a.x, b.x) <= at.x) room.from = std::max(room.from, std::max(a.x, b.x) + kFocusRingRoom);
        else if (std::min(a.x, b.x) >= at.x) room.to = std::min(room.to, std::min(a.x, b.x) - kFocusRingRoom);
    };
    narrow(*parent);
    for (const auto& c : parent->children())
        if (c.get() != &self) {
            narrow(*c);
            if (self.activeSelf()) keepOff(*c);
        }
    return room;
}

// How wide the text may run from its anchor and stay in the room.
float widthWithin(const TextLabel& l, Room room) {
    const Transform& t = l.gameObject().transform();
    const float p = t.position().x;
    // A label turned half round (the far player's) runs the other way.
    const bool turned = std::abs(std::abs(t.rotation().angleZDegrees()) - 180) < 1;
    const int col = static_cast<int>(l.anchor) % 3;  // left, centre, right
    if (col == 1) return 2 * std::min(p - room.from, room.to - p);
    const bool growsRight = (col == 0) != turned;
    return growsRight ? room.to - p : p - room.from;
}

}  // namespace

void fitLabelsToTheirRoom(Engine& e) {
    std::vector<const Camera*> cameras;
    std::vector<TextLabel*> labels;
    e.forEachObjectBuilt([&](GameObject& o) {
        if (const auto* c = o.get<Camera>()) cameras.push_back(c);
        if (auto* l = o.get<TextLabel>()) labels.push_back(l);
    });
    for (TextLabel* l : labels) {
        Room room = faceRoom(l->gameObject());
        if (!room.found) room = viewRoom(l->gameObject(), cameras);
        if (room.found) room = besidePictures(*l, room);
        const float world = room.found ? widthWithin(*l, room) : 0;
        const float scale = std::abs(l->gameObject().transform().lossyScale().x);
        // A label outside its room keeps no limit: the fit check names it.
        l->fitWidth = world > 0 && scale > 0 ? world / scale : 0;
    }
}

}  // namespace scenes

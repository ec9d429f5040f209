/*
 * Samples a clip's curves at a given time and writes each value to one property of one object.
 * Each curve names its object by a path of child names, which findPath walks from the root. A clip
 * can be applied to a root, walking the paths each time, or to a list from resolve, which must
 * belong to the same clip because it is matched by index.
 */
#include "platform/anim/clip.hpp"

#include <algorithm>

#include "platform/core/object.hpp"
#include "platform/render/renderer.hpp"

namespace platform {

// Keys must be in ascending order of time. Before the first and after the last, the end value
// holds.
float Curve::sample(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The tests above leave t strictly inside the keys, so hi - 1 exists. Keys of 10 at time 1 and
    // 20 at time 3 give 12.5 at t = 1.5.
    auto hi = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const Key& k) { return x < k.time; });
    auto lo = hi - 1;
    float span = hi->time - lo->time;
    if (span <= 0) return hi->value;
    return lerp(lo->value, hi->value, (t - lo->time) / span);
}

namespace {

// An empty path gives the root itself, the first child wins among equal names, and a missing step
// gives null.
GameObject* findPath(GameObject& root, const std::string& path) {
    GameObject* at = &root;
    std::size_t start = 0;
    while (at && start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view name(path.data() + start, end - start);
        GameObject* next = nullptr;
        for (const auto& c : at->children())
            if (c->name() == name) {
                next = c.get();
                break;
            }
        at = next;
        start = end + 1;
    }
    return at;
}

void write(GameObject& o, Channel ch, float v) {
    Transform& tr = o.transform();
    switch (ch) {
        case Channel::PositionX:
        case Channel::PositionY:
        case Channel::PositionZ: {
            // Read, changed in one component and written back, so separate curves for x, y and z
            // do not undo one another.
            Vec3 p = tr.localPosition();
            (ch == Channel::PositionX ? p.x : ch == Channel::PositionY ? p.y : p.z) = v;
            tr.setLocalPosition(p);
            break;
        }
        case Channel::RotationZ:
            // Replaces the whole local rotation, including any turn about x or y.
            tr.setLocalRotation(Quat::axisAngle({0, 0, 1}, v));
            break;
        case Channel::ScaleX:
        case Channel::ScaleY:
        case Channel::ScaleZ: {
            Vec3 s = tr.localScale();
            (ch == Channel::ScaleX ? s.x : ch == Channel::ScaleY ? s.y : s.z) = v;
            tr.setLocalScale(s);
            break;
        }
        case Channel::ColorR:
        case Channel::ColorG:
        case Channel::ColorB:
        case Channel::ColorA: {
            auto* r = o.get<Renderer>();
            if (!r) break;
            Color& c = r->material().color;
            (ch == Channel::ColorR ? c.r : ch == Channel::ColorG ? c.g : ch == Channel::ColorB ? c.b : c.a) = v;
            break;
        }
        case Channel::Visible:
            // A value between keys still gives a clear answer: 0.5 hides, anything above it shows.
            if (auto* r = o.get<Renderer>()) r->setEnabled(v > 0.5f);
            break;
    }
}

}  // namespace

std::vector<Obj> Clip::resolve(GameObject& root) const {
    std::vector<Obj> out;
    out.reserve(curves.size());
    for (const Curve& c : curves) {
        GameObject* o = findPath(root, c.path);
        // A path that is not found still takes a slot, keeping targets[i] in step with curves[i].
        out.push_back(o ? o->handle() : Obj());
    }
    return out;
}

void Clip::apply(const std::vector<Obj>& targets, float t) const {
    for (std::size_t i = 0; i < curves.size() && i < targets.size(); ++i) {
        const Curve& c = curves[i];
        // sample gives 0 for a curve without keys, and writing that would overwrite the property.
        if (c.keys.empty()) continue;
        if (GameObject* o = targets[i].get()) write(*o, c.channel, c.sample(t));
    }
}

void Clip::apply(GameObject& root, float t) const {
    for (const Curve& c : curves) {
        if (c.keys.empty()) continue;
        if (GameObject* o = findPath(root, c.path)) write(*o, c.channel, c.sample(t));
    }
}

}  // namespace platform

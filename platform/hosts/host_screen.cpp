/*
 * Draws panels over the game as ordinary engine objects: a camera per slot, under a root far from
 * the scenes, with the panel's shapes and text lines below it. show builds that content anew each
 * time, while hide only switches the camera off. viewWidth and toView work in the same
 * 10-unit-high view, so a tap can be compared with what was drawn.
 */
#include "platform/hosts/host_screen.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"

namespace platform {

namespace {
// Far from any scene, so scene cameras never see a panel and panels never see the scene.
constexpr float kFarAway = 100000;
constexpr float kSlotSpacing = 1000;
}  // namespace

GameObject& HostScreen::root(Engine& engine) {
    if (!root_) {
        GameObject& r = engine.create("HostScreen");
        engine.keepAcrossLoads(r);
        r.transform().setLocalPosition({kFarAway, kFarAway, 0});
        root_ = r.handle();
    }
    return *root_;
}

void HostScreen::show(Engine& engine, const std::string& slot, const Panel& panel) {
    GameObject& r = root(engine);
    Slot& s = slots_[slot];
    if (!s.camera) {
        // The slot is already in the map here, so the count includes it: the first slot gets index
        // 1 and stands at x 1000.
        const auto index = static_cast<float>(slots_.size());
        GameObject& cam = engine.create("HostScreen " + slot, &r);
        cam.transform().setLocalPosition({index * kSlotSpacing, 0, -10});
        cam.add<Camera>();
        s.camera = cam.handle();
    }
    auto* cam = s.camera->get<Camera>();
    cam->orthographicSize = kViewHeight / 2;
    cam->rect = panel.viewport;
    cam->depth = panel.depth;
    cam->backgroundColor = panel.background;
    cam->clearWithBackground = panel.clear;

    // The old content is switched off before it is destroyed, so it cannot be drawn together with
    // the new.
    if (s.content) {
        s.content->setActive(false);
        engine.destroy(s.content);
    }
    GameObject& content = engine.create("content", s.camera.get());
    content.transform().setLocalPosition({0, 0, 10});
    // Panels draw on the game's front-most layer.
    const std::string& front = engine.sortingLayers().front();
    auto& shapes = content.add<ShapeRenderer>();
    shapes.shapes = panel.shapes;
    shapes.sortingLayer = front;
    int order = 1;
    // Larger text keeps each line inside its room and the view, short of its edges.
    const float half = viewWidth(engine, panel.viewport) / 2 - 0.3f;
    for (const PanelText& t : panel.texts) {
        GameObject& line = engine.create("text", &content);
        line.transform().setLocalPosition({t.at.x, t.at.y, -0.1f});
        auto& label = line.add<TextLabel>();
        label.setText(t.text);
        label.fontSize = 100;
        label.characterSize = t.height;
        label.anchor = t.anchor;
        label.bold = t.bold;
        label.material().color = t.color;
        const int col = static_cast<int>(t.anchor) % 3;  // left, centre, right
        // A centred line grows both ways and has twice the distance to the nearer edge. With half
        // 8.5 and x 3 that is 11; anchored left it is 5.5, anchored right 11.5.
        float room = col == 1 ? 2 * std::min(half - t.at.x, half + t.at.x) : col == 0 ? half - t.at.x : half + t.at.x;
        if (t.width > 0) room = std::min(room, t.width);
        label.fitWidth = std::max(room, 0.0f);
        label.sortingLayer = front;
        label.sortingOrder = order++;
    }
    s.content = content.handle();
    s.camera->setActive(true);
    s.shown = true;
}

void HostScreen::hide(Engine&, const std::string& slot) {
    auto it = slots_.find(slot);
    if (it == slots_.end() || !it->second.shown) return;
    if (it->second.camera) it->second.camera->setActive(false);
    it->second.shown = false;
}

bool HostScreen::shown(const std::string& slot) const {
    auto it = slots_.find(slot);
    return it != slots_.end() && it->second.shown && it->second.camera;
}

// The returned lookup refers to this object and the engine, so it must not outlive them. An empty
// word falls back to English by itself, not the whole set.
HostWords HostScreen::wordsFor(Engine& engine) const {
    return [this, &engine](HostText t) {
        if (words)
            if (std::string w = words(engine, t); !w.empty()) return w;
        return std::string(englishHostText(t));
    };
}

// NoClipboard has to stay the last HostText, or later words drop out of the key.
std::string HostScreen::wordsKey(Engine& engine) const {
    const HostWords say = wordsFor(engine);
    std::string key;
    for (int t = 0; t <= static_cast<int>(HostText::NoClipboard); ++t) key += say(static_cast<HostText>(t)) + '\n';
    return key;
}

float HostScreen::viewWidth(const Engine& engine, Rect viewport) {
    const auto& sc = engine.screen();
    const float w = viewport.w * static_cast<float>(sc.width());
    const float h = viewport.h * static_cast<float>(sc.height());
    return h > 0 ? kViewHeight * w / h : kViewHeight;
}

// Window y runs down and view y up, hence the flip. On a full 1920 × 1080 viewport the top right
// corner (1920, 0) becomes (8.89, 5).
Vec2 HostScreen::toView(const Engine& engine, Rect viewport, Vec2 p) {
    const auto& sc = engine.screen();
    const float sw = static_cast<float>(sc.width()), sh = static_cast<float>(sc.height());
    const float left = viewport.x * sw, bottom = viewport.y * sh;
    const float w = viewport.w * sw, h = viewport.h * sh;
    if (h <= 0) return {};
    const float unit = kViewHeight / h;
    const float fromBottom = sh - p.y;
    return {(p.x - left - w / 2) * unit, (fromBottom - bottom - h / 2) * unit};
}

}  // namespace platform

#pragma once
// What the desktop's stand-ins for the phone's services draw over the game:
// panels (a full-screen ad, the banner strip, the leaderboard board), each
// seen by a camera of its own over its viewport, far from the scene, on
// objects kept across loads. A panel's view is 10 units high and
// 10 × its viewport's aspect wide, centred on (0, 0), y up.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/shapes.hpp"
#include "platform/services/host_texts.hpp"

namespace platform {

class Engine;

struct PanelText {
    std::string text;
    Vec2 at;
    float height = 0.5f;  // one line, in view units
    Color color{1, 1, 1, 1};
    bool bold = false;
    TextAnchor anchor = TextAnchor::MiddleCenter;
    float width = 0;  // the room the line has (a card, up to a button); 0: the view's
};

struct Panel {
    Rect viewport{0, 0, 1, 1};  // fractions of the screen, origin bottom-left
    float depth = 1000;         // drawn after every scene camera
    Color background{0, 0, 0, 1};
    bool clear = true;          // false: drawn over the picture below
    std::vector<Shape> shapes;
    std::vector<PanelText> texts;
};

class HostScreen {
public:
    static constexpr float kViewHeight = 10;

    // The game's words for the host's screens, in the player's language; English without it.
    std::function<std::string(Engine&, HostText)> words;
    // The lookup the panels are drawn with now.
    HostWords wordsFor(Engine& engine) const;
    // Every word at once: a panel drawn with other words is drawn again.
    std::string wordsKey(Engine& engine) const;

    // Shows `panel` under `slot`, replacing what the slot showed.
    void show(Engine& engine, const std::string& slot, const Panel& panel);
    void hide(Engine& engine, const std::string& slot);
    bool shown(const std::string& slot) const;

    // Width of the view of a panel with this viewport on the current screen.
    static float viewWidth(const Engine& engine, Rect viewport);
    // A window pixel (y from the top) in the view of a panel with this viewport.
    static Vec2 toView(const Engine& engine, Rect viewport, Vec2 windowPixel);

private:
    struct Slot {
        Obj camera;
        Obj content;
        bool shown = false;
    };
    GameObject& root(Engine& engine);
    Obj root_;
    std::map<std::string, Slot> slots_;
};

}  // namespace platform

#pragma once
// The pieces every dialog is built from: a dialog root under "Dijalozi", a
// veil over the playfield, vector panels, buttons, text labels and the coin
// badge. Dialogs sit at z = kDialogZ, in front of the playfield, drawn by the
// main camera on the "Prvi" layer.
//
// A new dialog plugs in like this:
//  1. its behaviour in menus/ (or duel/, services/) derives from
//     zorvel::dialogs::Dijalog<X> and states its keys and actions;
//  2. a builder `platform::GameObject& buildX(DialogScene& s)` in its own
//     scenes/<area>_scene.cpp makes the root with `dialog(s, name)`, adds the
//     behaviour (kamera = s.camera) and its pieces with the helpers below;
//  3. one line in the table of scenes/dialogs_scene.cpp puts the builder at
//     its dialog number.
// Text labels that change with the language are named as their language slot
// (localisation/text_slots.hpp), so the language behaviour finds them.
// Button names carry their dialog's key ("StartDugme", "BackDugme"): the
// protocol reads nothing else. Every button gets a trigger box the touch ray
// meets and the press clip "dugmiciStandardni" (shrinks and darkens).

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace scenes::dialogs {

using platform::Color;
using platform::GameObject;
using platform::Shape;
using platform::Vec2;

inline constexpr float kDialogZ = -5.0f;

// Colours shared by the dialogs.
// Panels are dark and their text light: the language texts come in white.
inline constexpr Color kInk = Color::hex(0xffffff);       // text on panels
inline constexpr Color kMuted = Color::hex(0x9db7d3);     // captions and pictures on panels
inline constexpr Color kPaper = Color::hex(0x173150);     // panel face
inline constexpr Color kPaperEdge = Color::hex(0x4f7fae);
inline constexpr Color kKey = Color::hex(0x2b5382);       // a plain key on a panel
inline constexpr Color kWhite = Color::hex(0xffffff);
inline constexpr Color kOrange = Color::hex(0xff8a3d);    // the main action
inline constexpr Color kTeal = Color::hex(0x1fb5a8);
inline constexpr Color kBlue = Color::hex(0x3d8bfd);
inline constexpr Color kPurple = Color::hex(0x8c6cf2);
inline constexpr Color kPink = Color::hex(0xf06292);
inline constexpr Color kGold = Color::hex(0xf5b82e);
inline constexpr Color kSlate = Color::hex(0x5d7290);

// What a dialog builder needs from the scene.
struct DialogScene {
    platform::Engine& engine;
    GameObject& dijalozi;      // the switcher's object; dialogs are its children
    platform::Camera& camera;  // the main camera: touch rays and the button row
};

// A dialog root, hidden until the switcher shows it.
GameObject& dialog(DialogScene& s, std::string name);

// A dark veil over the whole view, behind the dialog's panels.
GameObject& veil(GameObject& parent, float alpha = 0.55f);

// A rounded card with a soft shadow and an edge.
GameObject& panel(GameObject& parent, std::string name, Vec2 center, Vec2 size, Color face = kPaper);

// Each field has an initialiser, so a look can be written naming only what it sets.
struct ButtonLook {
    Color face = kOrange;
    std::vector<Shape> icon{};  // drawn in a unit box, scaled to the button
    float iconScale = 0.0f;     // 0: 0.62 of the button's smaller side
    std::string label{};        // optional caption
    std::string labelName{};    // its object's name (a language slot's label name); "" for "<name>Tekst"
    float labelHeight = 0.32f;
    Color ink = kWhite;
    bool round = false;         // a disc instead of a rounded rectangle
};
// A button named `name` (which must contain "Dugme").
GameObject& button(GameObject& parent, std::string name, Vec2 center, Vec2 size, const ButtonLook& look);

// A text label; `height` is one line in world units.
platform::TextLabel& label(GameObject& parent, std::string name, Vec2 at, std::string text, float height,
                           Color colour = kInk, bool bold = false);

// A drawing of its own (an icon beside a number, one of two pictures a button switches).
GameObject& picture(GameObject& parent, std::string name, Vec2 at, std::vector<Shape> shapes, float scale = 1,
                    int sortingOrder = 321);

// A coin with the balance beside it; returns the number's label.
platform::TextLabel& coinBadge(GameObject& parent, std::string name, Vec2 at, float height = 0.42f);

// Sorting orders on the "Prvi" layer, back to front.
namespace order {
inline constexpr int veil = 300, panel = 310, face = 320, icon = 321, text = 330;
}

}  // namespace scenes::dialogs

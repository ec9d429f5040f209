/*
 * Starts a player's hold on the game from update and serves it from pausedUpdate until nastavi
 * lets go. The overlay is a panel built anew by izgled each time pokazi is called, so a change of
 * look means another call with the new state. The flag shown_ tells the first held frame from the
 * later ones, which is how a hold begun elsewhere gets its overlay too.
 */
#include "menus/pauza_igre.hpp"

#include <cmath>

#include "foundation/messages.hpp"
#include "foundation/names.hpp"
#include "foundation/shared_flags.hpp"
#include "dialogs/kontrola_dijaloga.hpp"
#include "dialogs/prikazan_dijalog.hpp"
#include "platform/engine/engine.hpp"
#include "platform/input/pad_keys.hpp"

namespace zorvel {

using namespace platform;

void PauzaIgre::reflect(Reflect<PauzaIgre>& r) {
    r.field("prikazana", &PauzaIgre::shown_);
}

void PauzaIgre::awake() { keepAcrossLoads(); }

bool PauzaIgre::igraTece() const {
    if (engine().sceneName() != scene::glavna || flags::KontrolaRibe::KrajIgre) return false;
    // A duel counts as flown only under its own game dialog, a single round only with no dialog at
    // all, which is -1.
    const int d = prikazanDijalog(engine());
    if (flags::PocetniDijalog::duel) return d == KontrolaDijaloga::kDuelIgra;
    return flags::PocetniDijalog::obicnaIgra && d == -1;
}

void PauzaIgre::update() {
    if ((padPressed(input(), "start") || input().keyDown(kTaster)) && igraTece()) {
        prsten_ = true;  // paused from a key or a pad: show where Enter or A acts
        holdGameForPlayer(true);
    }
}

bool PauzaIgre::naDugmetu(Vec2 windowPixel) const {
    // The pixel is turned into panel units, where x is 0 at the middle. The reach is a little
    // wider than the drawn circle: 1.1 * 1.15 = 1.265 units round the button's centre.
    const Vec2 v = HostScreen::toView(engine(), Rect{}, windowPixel);
    return std::hypot(v.x, v.y - kDugmeY) <= kDugmeRadius * 1.15f;
}

void PauzaIgre::pausedUpdate() {
    if (!gameHeldForPlayer()) return;
    // First frame of a hold: a press left from an earlier one is dropped before the overlay is
    // drawn.
    if (!shown_) {
        pressed_ = false;
        pokazi(false);
    }
    Input& in = input();
    const bool move = in.keyDown("Tab") || in.keyDown("ShiftTab") || in.keyDown("Up") || in.keyDown("Down") ||
                      in.keyDown("Left") || in.keyDown("Right") || padPressed(in, "dpup") || padPressed(in, "dpdown") ||
                      padPressed(in, "dpleft") || padPressed(in, "dpright");
    // A move key turns the ring on and a touch turns it off; if the ring is already right nothing
    // is redrawn. Passing pressed_ keeps a held button drawn as held.
    if (move != prsten_ && (move || in.touchedThisFrame())) {
        prsten_ = move;
        pokazi(pressed_);
    }
    const Vec2 p = in.pointerPosition();
    // Pointer y counts from the bottom and naDugmetu wants it from the top: in a window 720 high,
    // 200 becomes 520.
    const Vec2 windowPixel{p.x, static_cast<float>(screen().height()) - p.y};
    if (in.pointerDown() && naDugmetu(windowPixel)) {
        pressed_ = true;
        pokazi(true);
        if (Obj z = find(names::Zvuci)) send(z, msg::PustiZvuk, sound::dugme);
    }
    // Only a press that began on the button can resume. A finger that slid off redraws the button
    // unpressed and the game stays held.
    if (in.pointerUp() && pressed_) {
        pressed_ = false;
        if (naDugmetu(windowPixel)) return nastavi();
        pokazi(false);
    }
    if (padPressed(in, "start") || padPressed(in, "a") || in.keyDown(kTaster) || in.keyDown("Return") || in.keyDown("Space"))
        nastavi();
}

// Clears all three flags, so the next hold starts with a fresh overlay, and without the ring
// unless a key or pad begins it.
void PauzaIgre::nastavi() {
    screen_.hide(engine(), kSlot);
    shown_ = false;
    pressed_ = false;
    prsten_ = false;
    holdGameForPlayer(false);
}

void PauzaIgre::onDestroy() { screen_.hide(engine(), kSlot); }

Panel PauzaIgre::izgled(float sirina, bool pressed, bool prsten) {
    Panel p;
    p.clear = false;
    p.depth = 900;  // over the game, under the host's own screens
    p.shapes.push_back(Shape::roundedRect({0, 0}, {sirina, HostScreen::kViewHeight}, 0, Color{0.02f, 0.06f, 0.1f, 0.6f}));
    // The paused sign, two bars under the button: above it they would cover the score.
    for (float x : {-0.3f, 0.3f})
        p.shapes.push_back(Shape::roundedRect({x, kDugmeY - 2.0f}, {0.34f, 1.0f}, 0.1f, Color{1, 1, 1, 0.9f}));
    const float r = kDugmeRadius * (pressed ? 0.92f : 1.0f);
    p.shapes.push_back(Shape::circle({0, kDugmeY - 0.04f}, r + 0.08f, Color{0, 0, 0, 0.35f}));
    p.shapes.push_back(Shape::circle({0, kDugmeY}, r, Color::hex(0xffb347)).withGradient(Color::hex(0xff7a59)));
    if (prsten) {  // the menus' focus ring, round this round button
        std::vector<Vec2> ring;
        // Measured from the full radius, not from r, so the ring stays at 1.32 units while a
        // pressed button shrinks to 1.012.
        const float rr = kDugmeRadius + 0.22f;
        for (int i = 0; i < 32; ++i) {
            const float a = static_cast<float>(i) * 6.2831853f / 32;
            ring.push_back({rr * std::cos(a), kDugmeY + rr * std::sin(a)});
        }
        p.shapes.push_back(Shape::stroke(ring, 0.16f, Color{0.05f, 0.1f, 0.2f, 0.55f}, true));
        p.shapes.push_back(Shape::stroke(ring, 0.09f, Color::hex(0xffd166), true));
    }
    const float t = r * 0.5f;
    p.shapes.push_back(Shape::polygon({{-t * 0.6f, kDugmeY + t}, {-t * 0.6f, kDugmeY - t}, {t * 0.95f, kDugmeY}}, Color{1, 1, 1, 1}));
    return p;
}

void PauzaIgre::pokazi(bool pressed) {
    screen_.show(engine(), kSlot, izgled(HostScreen::viewWidth(engine(), Rect{}), pressed, prsten_));
    shown_ = true;
}

}  // namespace zorvel

#pragma once
// The pause in play, on "Pauza", kept across loads. Start on a pad or the P
// key pauses a round or a duel game being flown; a focus loss pauses anywhere
// (the engine holds the game then). While the player holds the game it shows
// a dimmed overlay with one Resume button, a play sign in the game's colours;
// a click on it (press and release over it), Start, P, A, Enter or Space resume at once:
// the game's time is stopped, so no button wait could run out.

#include "platform/core/behaviour.hpp"
#include "platform/hosts/host_screen.hpp"

namespace zorvel {

class PauzaIgre : public platform::Script<PauzaIgre> {
public:
    static constexpr const char* kClass = "PauzaIgre";
    static void reflect(platform::Reflect<PauzaIgre>& r);

    static constexpr const char* kObjekat = "Pauza";
    static constexpr const char* kSlot = "pauza";
    static constexpr const char* kNastavi = "Nastavi";  // the Resume button, as the focus names it
    static constexpr const char* kTaster = "P";  // the keyboard's pause key
    static constexpr float kDugmeRadius = 1.1f;  // in the panel's view, 10 units high
    static constexpr float kDugmeY = -0.8f;      // a little under the middle, clear of the round's score

    void awake() override;
    void update() override;
    void pausedUpdate() override;
    void onDestroy() override;

    bool prikazana() const { return shown_; }
    // The focus ring on Resume: shown once a key or a pad paused or moves, hidden by a touch.
    bool prsten() const { return shown_ && prsten_; }
    // True while a round or a duel game is flown (Start pauses only then).
    bool igraTece() const;
    // Window pixel (y from the top) on the Resume button.
    bool naDugmetu(platform::Vec2 windowPixel) const;
    // The overlay in the panel's view `sirina` wide, the button pressed in or
    // not, with the focus ring round it or not.
    static platform::Panel izgled(float sirina, bool pressed, bool prsten = false);

private:
    void pokazi(bool pressed);
    void nastavi();
    platform::HostScreen screen_;
    bool shown_ = false;
    bool pressed_ = false;
    bool prsten_ = false;
};

}  // namespace zorvel

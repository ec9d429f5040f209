#pragma once
// Menu focus for the keyboard and pads, on "Fokus", kept across loads; it
// runs before every dialog. The shown screen (the loading screen, or the
// dialog the switcher shows) has a focus order over its buttons
// (redosled_fokusa.hpp). Arrows, the D-pad and the left stick move the focus
// to the nearest button that way; Tab and Shift+Tab (the key "ShiftTab") to
// the next and previous in the order. Enter and A (and Space while the ring
// is shown) act on the focused button as a press over it and a release the
// next frame do, so the dialog's own button protocol runs: its animation,
// sound and wait. B and Back are the back key (Escape), except that B at the
// main menu does nothing: only Escape and Back quit there. The ring is drawn
// once a focus key or a pad is used, and hidden again by a mouse press or a
// touch.

#include <optional>
#include <string>
#include <vector>

#include "menus/redosled_fokusa.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/hosts/host_screen.hpp"

namespace zorvel {

class FokusMenija : public platform::Script<FokusMenija> {
public:
    static constexpr const char* kClass = "FokusMenija";
    static constexpr int kExecutionOrder = -2000;
    static void reflect(platform::Reflect<FokusMenija>& r);
    static constexpr const char* kSlot = "fokus";

    void awake() override;
    void update() override;
    void onDestroy() override;

    // The shown screen: "prvascena" (loading), "dijalog N", or "" (none).
    std::string ekran() const;
    std::vector<FokusDugme> redosled();
    const std::string& fokusirano() const { return fokus_; }
    // The ring is up on a shown screen (in a round there is none to show it on).
    bool prstenPrikazan() const { return prsten_ && !ekran_.empty(); }
    // One JSON line for the runner's `focus`: screen, order, focused, ring.
    std::string opis();

private:
    platform::GameObject* koren() const;
    void pomeri(const std::vector<FokusDugme>& d, platform::Vec2 smer);
    void korak(const std::vector<FokusDugme>& d, int za);
    void nacrtaj(const std::vector<FokusDugme>& d);
    const FokusDugme* trenutno(const std::vector<FokusDugme>& d) const;

    platform::HostScreen screen_;
    std::string fokus_, ekran_;
    bool prsten_ = false;
    std::optional<platform::Vec2> pustiNa_;  // the release of a focus click, next frame
    std::string nacrtano_;
};

}  // namespace zorvel

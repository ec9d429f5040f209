/*
 * Turns SDL game controller events into key names tagged with a pad number. A pad takes a slot
 * when it is added and gives it up when removed; button and stick events find their slot by SDL's
 * instance id. The left stick acts as a direction pad: each axis is reduced to -1, 0 or 1, and a
 * key is sent when it enters a pushed state.
 */
#include "platform/sdl/sdl_pads.hpp"

namespace platform {

namespace {
// The stick counts as pushed past 60 % of its travel and as back once under 30 %.
constexpr int kPushed = 19660, kReleased = 9830;

// Between the two limits the last state holds, so a trembling stick doesn't send a stream of keys.
// From 0, a value of 15000 stays 0; after 20000 gives 1, 15000 stays 1 and 9000 returns to 0.
int stickStep(int was, Sint16 value) {
    if (value > kPushed) return 1;
    if (value < -kPushed) return -1;
    if (value > -kReleased && value < kReleased) return 0;
    return was;
}
}  // namespace

SdlPads::~SdlPads() {
    for (Slot& s : slots_)
        if (s.pad) SDL_GameControllerClose(s.pad);
}

int SdlPads::slotOf(SDL_JoystickID id) const {
    // The test for an open pad keeps an empty slot's id from matching.
    for (int i = 0; i < kMaxPads; ++i)
        if (slots_[static_cast<std::size_t>(i)].pad && slots_[static_cast<std::size_t>(i)].id == id) return i;
    return -1;
}

int SdlPads::connected() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.pad != nullptr;
    return n;
}

void SdlPads::handle(const SDL_Event& e, std::vector<std::string>& keys) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: {
            // For this event which is a device index, while the other events here carry the
            // instance id, so it is translated before the lookup.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(e.cdevice.which);
            if (slotOf(id) >= 0) return;  // the start-up scan and its event both report it
            // The lowest empty slot is taken. If pad 0 is unplugged while pad 1 stays, the next
            // one becomes 0 and pad 1 keeps its number.
            for (int i = 0; i < kMaxPads; ++i) {
                Slot& s = slots_[static_cast<std::size_t>(i)];
                if (s.pad) continue;
                s.pad = SDL_GameControllerOpen(e.cdevice.which);
                if (!s.pad) {
                    log_.info(std::string("gamepad not opened: ") + SDL_GetError());
                    return;
                }
                s.id = id;
                s.stickX = s.stickY = 0;
                const char* name = SDL_GameControllerName(s.pad);
                log_.info("gamepad " + std::to_string(i) + " connected: " + (name ? name : "unnamed"));
                return;
            }
            log_.info("gamepad ignored: " + std::to_string(kMaxPads) + " are connected already");
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            const int i = slotOf(e.cdevice.which);
            if (i < 0) return;
            Slot& s = slots_[static_cast<std::size_t>(i)];
            SDL_GameControllerClose(s.pad);
            // A cleared slot is free for the next pad and carries over no stick state.
            s = Slot{};
            log_.info("gamepad " + std::to_string(i) + " disconnected");
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            const int i = slotOf(e.cbutton.which);
            const char* button =
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
            // Events from pads without a slot, and buttons SDL can't name or isPadButton rejects,
            // send nothing.
            if (i >= 0 && button && isPadButton(button)) keys.push_back(padKey(i, button));
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            const int i = slotOf(e.caxis.which);
            if (i < 0) return;
            Slot& s = slots_[static_cast<std::size_t>(i)];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
                const int now = stickStep(s.stickX, e.caxis.value);
                // Only a change to a pushed state sends a key: holding the stick doesn't repeat
                // it, and letting go is silent.
                if (now != s.stickX && now != 0) keys.push_back(padKey(i, now > 0 ? "dpright" : "dpleft"));
                // Stored on the return to 0 as well, or a second push the same way would look like
                // no change.
                s.stickX = now;
            } else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
                const int now = stickStep(s.stickY, e.caxis.value);  // SDL's y grows downwards
                if (now != s.stickY && now != 0) keys.push_back(padKey(i, now > 0 ? "dpdown" : "dpup"));
                s.stickY = now;
            }
            return;
        }
        default: return;
    }
}

}  // namespace platform

#include "platform/sdl/sdl_virtual_pads.hpp"

#include "platform/input/pad_keys.hpp"

namespace platform {

SdlVirtualPads::~SdlVirtualPads() {
    for (SDL_Joystick* j : pads_) {
        if (!j) continue;
        const SDL_JoystickID id = SDL_JoystickInstanceID(j);
        SDL_JoystickClose(j);
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
}

void SdlVirtualPads::take(std::vector<std::string>& keys) {
    std::erase_if(keys, [this](const std::string& k) {
        if (!k.starts_with("Pad")) return false;
        std::size_t at = 3;
        int pad = 0;
        while (at < k.size() && k[at] >= '0' && k[at] <= '9') pad = pad * 10 + (k[at++] - '0');
        if (at == 3 || pad >= kMaxPads) return false;
        const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(k.substr(at).c_str());
        if (b == SDL_CONTROLLER_BUTTON_INVALID) return false;
        queue_.push_back({pad, b});
        return true;
    });
}

void SdlVirtualPads::step() {
    ++steps_;
    for (const Press& p : down_) SDL_JoystickSetVirtualButton(pads_[static_cast<std::size_t>(p.pad)], p.button, 0);
    down_.clear();
    while (!queue_.empty()) {
        const Press p = queue_.front();
        const auto need = static_cast<std::size_t>(p.pad) + 1;
        while (pads_.size() < need) {
            const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
            pads_.push_back(index >= 0 ? SDL_JoystickOpen(index) : nullptr);
            attachedAt_.push_back(steps_);
        }
        SDL_Joystick* j = pads_[static_cast<std::size_t>(p.pad)];
        if (!j) {
            queue_.pop_front();  // SDL would not make it: the press is lost, as with no pad
            continue;
        }
        // The game opens a pad when its plug event is read: press once that has happened.
        if (attachedAt_[static_cast<std::size_t>(p.pad)] >= steps_ - 1) break;
        // One press of a button a frame, and never one already down.
        bool busy = false;
        for (const Press& d : down_) busy |= d.pad == p.pad && d.button == p.button;
        if (busy) break;
        SDL_JoystickSetVirtualButton(j, p.button, 1);
        down_.push_back(p);
        queue_.pop_front();
    }
}

}  // namespace platform

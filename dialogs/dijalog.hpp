#pragma once
// The button protocol every dialog follows, written once.
//
// - Touch ray (`RaycastFunct`): through the dialog's camera at the pointer;
//   the name of the nearest collider within 30 units, or "".
// - A name that contains "Dugme" is a button. A press on it plays its clip
//   "dugmiciStandardni" forward (with click sound 2 where the dialog has one);
//   the release plays it back (`AnimateButton`).
// - A release over the very object that was pressed is a click: the first of
//   the dialog's keys that the name contains picks the action, which runs
//   0.34 s later (`pokreniSapauzom`). The wait belongs to the dialog, so a
//   dialog closed meanwhile never acts; nothing blocks a second click.
// - The back key (Escape) runs first: while a full-screen host ad is reported
//   the host bridge is asked to close it and nothing else happens; otherwise
//   the dialog's back action runs at once, with no sound, animation or wait.
//
// A dialog states only its keys, their order, its camera and its departures:
//   class X : public zorvel::dialogs::Dijalog<X> {
//       Keys kljucevi() const override;                     // in test order
//       void posleCekanja(const std::string& key) override; // the action after the wait
//       void klik(const std::string& key) override;         // optional: acts at the click
//       bool nazad() override;                              // optional: the back action
//   };
// and lists the protocol's fields in its reflect with `protokol(r)`.

#include <span>
#include <string>
#include <string_view>

#include "platform/core/behaviour.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"

namespace zorvel::dialogs {

inline constexpr std::string_view kDugme = "Dugme";
inline constexpr std::string_view kKlipDugmeta = "dugmiciStandardni";
inline constexpr double kCekanjeDugmeta = 0.34;
inline constexpr float kDometZraka = 30.0f;

// The protocol's pieces, for dialogs that need them in another arrangement.
std::string touchRay(const platform::Camera& camera, platform::Vec2 screenPoint);
// Press (1) or release (2) animation of `btn`; the click sound with the press.
enum class ClickSound { None, IfZvuciExists, Always };
void animateButton(platform::Engine& e, const platform::Obj& btn, int onOff, ClickSound sound);
// Index of the first key that `name` contains, or -1.
int matchKey(std::string_view name, std::span<const std::string_view> keys);
// True when a full-screen host ad is on screen: the bridge has been asked to
// close it and the caller does nothing else.
bool yieldToFullScreenAd(platform::Engine& e);

template <class T>
class Dijalog : public platform::Script<T> {
public:
    using Keys = std::span<const std::string_view>;

    // Set with the scene: the camera whose touch ray this dialog uses.
    platform::Ref<platform::Camera> kamera;
    // Button name found at the last press; a release does not clear it.
    std::string rez;

    void update() override {
        if (this->input().backPressed() && imaNazad()) {
            if (yieldToFullScreenAd(this->engine())) return;
            nazad();
            if (!this->gameObject().activeInHierarchy()) return;
        }
        if (this->input().pointerDown()) {
            rez = RaycastFunct(this->input().pointerPosition());
            if (rez.find(kDugme) != std::string::npos) AnimateButton(this->find(rez), 1);
        }
        if (this->input().pointerUp() && rez.find(kDugme) != std::string::npos) {
            AnimateButton(this->find(rez), 2);
            if (RaycastFunct(this->input().pointerPosition()) != rez) return;
            const int k = matchKey(rez, kljucevi());
            if (k >= 0) klik(std::string(kljucevi()[static_cast<std::size_t>(k)]));
        }
    }

    std::string RaycastFunct(platform::Vec2 tach) const { return touchRay(*kamera, tach); }
    void AnimateButton(const platform::Obj& btn, int Onoff) { animateButton(this->engine(), btn, Onoff, zvukKlika); }

protected:
    template <class R>
    static void protokol(R& r) {
        r.field("kamera", static_cast<platform::Ref<platform::Camera> T::*>(&T::kamera))
            .field("rez", static_cast<std::string T::*>(&T::rez));
    }

    virtual Keys kljucevi() const = 0;
    // At a click; by default the action waits 0.34 s.
    virtual void klik(const std::string& key) { this->startSequence(pokreniSapauzom(key)); }
    // The action of a key, after the wait.
    virtual void posleCekanja(const std::string& key) = 0;
    // The back action, run at once; dialogs without one leave imaNazad false.
    virtual bool imaNazad() const { return false; }
    virtual void nazad() {}

    platform::Sequence pokreniSapauzom(std::string nesto) {
        co_await platform::Wait{kCekanjeDugmeta};
        posleCekanja(nesto);
    }

    ClickSound zvukKlika = ClickSound::IfZvuciExists;
};

}  // namespace zorvel::dialogs

#pragma once
// Edge anchors: each moves its own object to one edge of the screen as seen
// through a camera, copying one coordinate of the converted screen point and
// keeping the other two. The screen points are those of the whole screen,
// not of a camera's letterbox band, so on a tall screen the top and bottom
// edges lie beyond the band; `pomeraj`, which counts only there, moves those
// objects back.
//
// When they act:
// - ZalepiLevo, ZalepiDesno: when their object is created, even if the
//   behaviour itself is disabled then;
// - ZalepiGore, ZalepiDole: the first time the behaviour runs (for one that
//   starts disabled, when it is first enabled).
// An anchor that has acted is placed again whenever the screen's pixel size
// changes, as if it had acted at the new size (the scene's `pomeraj` is kept
// for that, so a window that turns tall gets it back). One that failed (no
// camera) is not tried again.

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

class ZalepiLevo : public platform::Script<ZalepiLevo> {
public:
    static constexpr const char* kClass = "ZalepiLevo";
    static void reflect(platform::Reflect<ZalepiLevo>& r);

    platform::Ref<platform::Camera> GlavnaKamera;  // set with the scene

    void awake() override;
    void onScreenResize() override;

private:
    void Zalepi();
    bool zalepljen_ = false;
};

class ZalepiDesno : public platform::Script<ZalepiDesno> {
public:
    static constexpr const char* kClass = "ZalepiDesno";
    static void reflect(platform::Reflect<ZalepiDesno>& r);

    platform::Ref<platform::Camera> GlavnaKameran;  // set with the scene

    void awake() override;
    void onScreenResize() override;

private:
    void Zalepi();
    bool zalepljen_ = false;
};

class ZalepiGore : public platform::Script<ZalepiGore>, public flags::ascpectTest {
public:
    static constexpr const char* kClass = "ZalepiGore";
    static void reflect(platform::Reflect<ZalepiGore>& r);

    // Set with the scene.
    platform::Ref<platform::Camera> GlavnaKameran;
    float pomeraj = 0;  // world units added to the height on tall screens; 0 on others

    void start() override;
    void onScreenResize() override;

private:
    void Zalepi();
    bool zalepljen_ = false;
    float scenePomeraj_ = 0;
};

class ZalepiDole : public platform::Script<ZalepiDole>, public flags::ascpectTest {
public:
    static constexpr const char* kClass = "ZalepiDole";
    static void reflect(platform::Reflect<ZalepiDole>& r);

    // Set with the scene.
    platform::Ref<platform::Camera> GlavnaKameran;
    float pomeraj = 0;  // world units added to the height on tall screens; 0 on others

    void start() override;
    void onScreenResize() override;

private:
    void Zalepi();
    bool zalepljen_ = false;
    float scenePomeraj_ = 0;
};

}  // namespace zorvel

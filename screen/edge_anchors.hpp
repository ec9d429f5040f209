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
// for that, so a window that turns tall gets it back, or asked again of
// `pomerajZaEkran` where the scene gives one). One that failed (no
// camera) is not tried again.

#include <functional>

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

enum class Edge { Left, Right, Top, Bottom };

// Moves `t` onto `edge` of the whole screen seen through `camera`, then
// `offset` world units further along the same axis. Without a camera it
// fails as any missing reference does, before anything moves.
void placeOnEdge(platform::Transform& t, const platform::Ref<platform::Camera>& camera, const platform::Screen& screen,
                 Edge edge, float offset);

// What the four anchors share: when they act and how. `Self` holds the
// camera field, itself or through a base, named by kCamera and kCameraField
// (the scenes spell it two ways), and on the top and bottom edges `pomeraj`.
template <class Self, Edge E>
class EdgeAnchor : public platform::Script<Self>, public flags::ascpectTest {
public:
    static void reflect(platform::Reflect<Self>& r) {
        // Named explicitly: the fields may be declared in a base of Self.
        r.template field<platform::Ref<platform::Camera>>(Self::kCameraField, Self::kCamera);
        if constexpr (kVertical) r.template field<float>("pomeraj", &Self::pomeraj);
    }

    void awake() override {
        if constexpr (!kVertical) place();
    }
    void start() override {
        if constexpr (kVertical) {
            scenePomeraj_ = self().pomeraj;
            place();
        }
    }
    void onScreenResize() override {
        if (placed_) place();
    }

private:
    static constexpr bool kVertical = E == Edge::Top || E == Edge::Bottom;

    Self& self() { return static_cast<Self&>(*this); }

    void place() {
        float offset = 0;
        if constexpr (kVertical) {
            if (iphoneX && self().pomerajZaEkran) scenePomeraj_ = self().pomerajZaEkran();
            offset = self().pomeraj = iphoneX ? scenePomeraj_ : 0.0f;
        }
        placeOnEdge(this->transform(), self().*Self::kCamera, this->screen(), E, offset);
        placed_ = true;
    }

    bool placed_ = false;
    float scenePomeraj_ = 0;  // top and bottom only
};

class ZalepiLevo : public EdgeAnchor<ZalepiLevo, Edge::Left> {
public:
    static constexpr const char* kClass = "ZalepiLevo";
    platform::Ref<platform::Camera> GlavnaKamera;  // set with the scene
    static constexpr auto kCamera = &ZalepiLevo::GlavnaKamera;
    static constexpr const char* kCameraField = "GlavnaKamera";
};

class ZalepiDesno : public EdgeAnchor<ZalepiDesno, Edge::Right> {
public:
    static constexpr const char* kClass = "ZalepiDesno";
    platform::Ref<platform::Camera> GlavnaKameran;  // set with the scene
    static constexpr auto kCamera = &ZalepiDesno::GlavnaKameran;
    static constexpr const char* kCameraField = "GlavnaKameran";
};

// The top and bottom anchors' fields, the same on both edges.
template <class Self, Edge E>
class VerticalEdgeAnchor : public EdgeAnchor<Self, E> {
public:
    // Set with the scene.
    platform::Ref<platform::Camera> GlavnaKameran;
    float pomeraj = 0;  // world units added to the height on tall screens; 0 on others
    // When the offset depends on the screen's shape: asked at every placing
    // on a tall screen, in place of the `pomeraj` set with the scene.
    std::function<float()> pomerajZaEkran;
    static constexpr auto kCamera = &VerticalEdgeAnchor::GlavnaKameran;
    static constexpr const char* kCameraField = "GlavnaKameran";
};

class ZalepiGore : public VerticalEdgeAnchor<ZalepiGore, Edge::Top> {
public:
    static constexpr const char* kClass = "ZalepiGore";
};

class ZalepiDole : public VerticalEdgeAnchor<ZalepiDole, Edge::Bottom> {
public:
    static constexpr const char* kClass = "ZalepiDole";
};

}  // namespace zorvel

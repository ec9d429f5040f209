#pragma once
// Keeps a long scrolling list cheap: only the items that reach into the
// camera's view are drawn. Items stay active (they still take messages);
// their renderers are switched, and only when an item comes into or leaves view.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class PrikazStavki : public platform::Script<PrikazStavki> {
public:
    static constexpr const char* kClass = "PrikazStavki";
    static void reflect(platform::Reflect<PrikazStavki>& r);
    // After the dialog has moved its camera this frame.
    static constexpr int kExecutionOrder = 20;

    platform::Ref<platform::Camera> kamera;
    std::vector<platform::Obj> stavke;
    float polaVisine = 1.2f;  // half an item's height, world units

    void start() override;
    void update() override;
    void onEnable() override;

private:
    struct Stavka {
        std::vector<platform::Renderer*> crtezi;
        bool vidljiv = true;
    };
    std::vector<Stavka> stavke_;
    void osvezi(bool sve);
};

}  // namespace zorvel

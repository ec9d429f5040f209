#pragma once
// Keeps a long scrolling list cheap: only the rows near the camera's view are
// drawn. Rows stay active (their entries still take messages); their
// renderers are switched, and only when a row comes into or leaves view.

#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class PrikazRedova : public platform::Script<PrikazRedova> {
public:
    static constexpr const char* kClass = "PrikazRedova";
    static void reflect(platform::Reflect<PrikazRedova>& r);
    // After the dialog has moved its camera this frame.
    static constexpr int kExecutionOrder = 20;

    platform::Ref<platform::Camera> kamera;
    std::vector<platform::Obj> redovi;
    float visinaReda = 2.8f;  // half a row's height, world units

    void start() override;
    void update() override;
    void onEnable() override;

private:
    struct Red {
        std::vector<platform::Renderer*> crtezi;
        bool vidljiv = true;
    };
    std::vector<Red> redovi_;
    void osvezi(bool sve);
};

}  // namespace zorvel

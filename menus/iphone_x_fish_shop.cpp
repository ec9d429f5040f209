/*
 * Fits the camera's viewport into the tall-screen band, working from the rect saved at start so
 * that repeated resizes do not compound.
 */
#include "menus/iphone_x_fish_shop.hpp"

#include "platform/core/require.hpp"
#include "platform/core/screen.hpp"
#include "screen/ascpect_test.hpp"

namespace zorvel {

void IphoneXFishShop::start() {
    scenePogled_ = platform::need<platform::Camera>(gameObject()).rect;
    started_ = true;
    fit();
}

void IphoneXFishShop::onScreenResize() {
    // Before start() the saved rect is still unset, and fitting would overwrite the scene's
    // viewport with it.
    if (started_) fit();
}

void IphoneXFishShop::fit() {
    auto& camera = platform::need<platform::Camera>(gameObject());
    const auto band = tallScreenBand(screen().width(), screen().height());
    if (!band) {
        camera.rect = scenePogled_;
        return;
    }
    // The scene's viewport, in fractions of the band instead of the screen.
    camera.rect = {scenePogled_.x, band->y + scenePogled_.y * band->h, scenePogled_.w, scenePogled_.h * band->h};
}

}  // namespace zorvel

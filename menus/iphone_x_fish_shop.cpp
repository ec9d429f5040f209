/*
 * At start, gives its own camera a fixed view height and viewport, but only when the iphoneX flag
 * is set.
 */
#include "menus/iphone_x_fish_shop.hpp"

#include "foundation/shared_flags.hpp"
#include "platform/core/require.hpp"
#include "platform/render/camera.hpp"

namespace zorvel {

void IphoneXFishShop::start() {
    auto& camera = platform::need<platform::Camera>(gameObject());
    if (!flags::ascpectTest::iphoneX) return;
    camera.orthographicSize = kVisina;
    camera.rect = kPogled;
}

}  // namespace zorvel

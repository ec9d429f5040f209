#include "scenes/screen_fit.hpp"

#include "platform/core/engine.hpp"
#include "platform/render/camera.hpp"
#include "screen/ascpect_test.hpp"

namespace scenes {

using namespace platform;

namespace {
// Darker and greyer than any water of the palette, so the strips read as the
// screen's border and never as part of the playfield.
constexpr Color kLetterbox = Color::hex(0x070b10);
}  // namespace

void fitTallScreens(Camera& camera) {
    camera.engine().screen().letterbox = kLetterbox;
    camera.gameObject().add<zorvel::ascpectTest>();
}

}  // namespace scenes

#include "screen/ascpect_test.hpp"

#include <charconv>
#include <string>

#include "platform/core/require.hpp"
#include "platform/core/screen.hpp"

namespace zorvel {

using namespace platform;

std::optional<Rect> tallScreenBand(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // Doubles: 1100 x 2000 is exactly at the threshold and counts as tall,
    // which a float quotient (0.55000001) would miss.
    const double a = static_cast<double>(width) / static_cast<double>(height);
    if (a > ascpectTest::kTallThreshold) return std::nullopt;
    const double s = a / ascpectTest::kReferenceShape;
    return Rect{0, static_cast<float>((1 - s) * 0.5), 1, static_cast<float>(s)};
}

void ascpectTest::reflect(Reflect<ascpectTest>&) {}

void ascpectTest::awake() { fit(true); }

void ascpectTest::onScreenResize() {
    if (acted_) fit(false);
}

void ascpectTest::fit(bool announce) {
    Camera& camera = need<Camera>(gameObject());
    if (!acted_) sceneRect_ = camera.rect;
    acted_ = true;
    const int w = screen().width(), h = screen().height();
    const std::optional<Rect> band = tallScreenBand(w, h);
    iphoneX = band.has_value();
    camera.rect = band ? *band : sceneRect_;
    // A dragged window edge resizes many times a second: the line is written
    // when the camera is created, and after that only when it turns tall.
    if (band && (announce || !tall_)) {
        char a[32];
        auto end = std::to_chars(a, a + sizeof a, static_cast<double>(w) / static_cast<double>(h)).ptr;
        log("windowaspect: " + std::string(a, end) + " iphoneX: True");
    }
    tall_ = band.has_value();
}

}  // namespace zorvel

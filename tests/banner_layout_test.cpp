// The banner strip never covers a button of a dialog it can be shown over:
// the main menu and the dialogs opened from it without hiding the banner.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"
#include "platform/hosts/desktop_services.hpp"
#include "tests/services_fixture.hpp"

namespace {

using namespace platform;
using namespace zorvel;

class BannerLayout : public testing_game::ServicesTest {
protected:
    // Every visible button's box on screen (pixels, origin bottom-left), cut to the viewport of each camera that sees it.
    std::vector<std::pair<std::string, Rect>> buttonsOnScreen() {
        std::vector<std::pair<std::string, Rect>> out;
        const auto cameras = engine().camerasByDepth();
        engine().forEachObject([&](GameObject& o) {
            if (!o.activeInHierarchy() || o.name().find("Dugme") == std::string::npos) return;
            auto* box = o.get<BoxCollider>();
            if (!box) return;
            const Vec3 c = o.transform().position();
            const Vec3 h = box->size() * 0.5f;
            for (Camera* cam : cameras) {
                if (!cam->gameObject().activeInHierarchy() || !cam->sees(o)) continue;
                const Vec3 a = cam->worldToScreenPoint({c.x - h.x, c.y - h.y, c.z});
                const Vec3 b = cam->worldToScreenPoint({c.x + h.x, c.y + h.y, c.z});
                const Rect v = cam->pixelRect();
                const float x0 = std::max(std::min(a.x, b.x), v.x), x1 = std::min(std::max(a.x, b.x), v.x + v.w);
                const float y0 = std::max(std::min(a.y, b.y), v.y), y1 = std::min(std::max(a.y, b.y), v.y + v.h);
                if (x1 > x0 && y1 > y0) out.push_back({o.name(), Rect{x0, y0, x1 - x0, y1 - y0}});
            }
        });
        return out;
    }
};

TEST_F(BannerLayout, TheBannerStaysUpOverTheFishSelection) {
    wait(2);  // the banner is asked for 1.5 s after the bridge starts
    send(names::Dijalozi, msg::KojiDijalog, 0);
    frames(1);
    send(names::Dijalozi, msg::KojiDijalog, 4);
    frames(2);
    std::string last;
    for (const auto& l : session->log().recent())
        if (l.find("Regular Banner") != std::string::npos) last = l;
    EXPECT_NE(last.find("Show Regular Banner"), std::string::npos) << last;
}

TEST_F(BannerLayout, NoButtonUnderTheStripInTheDialogsTheBannerStaysOver) {
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 2340}, std::pair{768, 1024}}) {
        engine().screen().resize(w, h);
        frames(1);
        const Rect strip = DesktopBannerClient::stripViewport(engine(), BannerPosition::Bottom);
        const float top = strip.h * static_cast<float>(h);
        for (int dialog : {0, 4, 5, 6}) {
            send(names::Dijalozi, msg::KojiDijalog, dialog);
            frames(2);
            const auto buttons = buttonsOnScreen();
            EXPECT_FALSE(buttons.empty()) << "dialog " << dialog;
            for (auto& [name, r] : buttons)
                EXPECT_GE(r.y, top) << name << " of dialog " << dialog << " on " << w << "x" << h << " sits under the banner";
        }
    }
}

}  // namespace

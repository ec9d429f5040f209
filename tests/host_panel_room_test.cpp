// The desktop stand-ins' panels give each line the room it has on the panel's
// own picture, so that larger text (or a long language) shrinks a line
// instead of letting it run off the ad's card or under the banner's button.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/hosts/host_panels.hpp"
#include "tests/engine_fixture.hpp"

namespace {

using namespace platform;

class HostPanelRoom : public testing_engine::EngineTest {
protected:
    HostScreen screen;
    HostPanelRoom() { engine.screen().resize(540, 960); }

    // The labels the slot draws, after showing `panel` in it.
    std::vector<const TextLabel*> shownLabels(const std::string& slot, const Panel& panel) {
        screen.show(engine, slot, panel);
        std::vector<const TextLabel*> out;
        std::function<void(const GameObject&)> walk = [&](const GameObject& o) {
            if (const auto* l = o.get<TextLabel>()) out.push_back(l);
            for (const auto& c : o.children()) walk(*c);
        };
        walk(*engine.find("HostScreen " + slot));
        return out;
    }
};

TEST_F(HostPanelRoom, TheAdsLinesStayOnItsCardAndOffItsClose) {
    const Panel ad = panels::interstitial(engine, screen.wordsFor(engine));
    const Shape& card = ad.shapes.at(1);  // the white card, over the backdrop
    ASSERT_EQ(card.kind, Shape::Kind::RoundedRect);
    const float cardLeft = card.center.x - card.size.x / 2, cardRight = card.center.x + card.size.x / 2;
    const float cardTop = card.center.y + card.size.y / 2, cardBottom = card.center.y - card.size.y / 2;
    const auto labels = shownLabels("ad", ad);
    ASSERT_EQ(labels.size(), ad.texts.size());
    const float closeLeft = HostScreen::viewWidth(engine, Rect{}) / 2 - 1.2f;
    for (const TextLabel* l : labels) {
        const Vec3 at = l->gameObject().transform().localPosition();
        SCOPED_TRACE(l->text());
        ASSERT_EQ(l->anchor, TextAnchor::MiddleCenter);
        ASSERT_GT(l->fitWidth, 0.0f);
        const float from = at.x - l->fitWidth / 2, to = at.x + l->fitWidth / 2;
        if (at.y < cardTop && at.y > cardBottom) {
            EXPECT_GE(from, cardLeft);
            EXPECT_LE(to, cardRight);
        } else {
            EXPECT_LE(to, closeLeft + 1e-3f) << "the heading runs under the close control";
        }
    }
}

TEST_F(HostPanelRoom, TheBannersNameAndLineEndShortOfItsPlayButton) {
    const Rect strip{0, 0, 1, 50.0f * 540 / 360 / 960};
    const Panel banner = panels::bannerStrip(engine, strip, screen.wordsFor(engine));
    const Shape& button = banner.shapes.back();  // the play button, drawn last
    ASSERT_EQ(button.kind, Shape::Kind::RoundedRect);
    const float buttonLeft = button.center.x - button.size.x / 2;
    int leftAnchored = 0;
    for (const TextLabel* l : shownLabels("banner", banner)) {
        if (l->anchor != TextAnchor::MiddleLeft) continue;
        ++leftAnchored;
        SCOPED_TRACE(l->text());
        const float x = l->gameObject().transform().localPosition().x;
        ASSERT_GT(l->fitWidth, 0.0f);
        EXPECT_LE(x + l->fitWidth, buttonLeft);
    }
    EXPECT_EQ(leftAnchored, 2) << "the product's name and the banner's line";
}

}  // namespace

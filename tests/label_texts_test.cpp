// Which text every label of the main scene shows in English, read off the
// real scene by the label's name. The expectations are written here, from
// what each label is for, so a slip in the slot tables (two captions swapped)
// shows as the label that now reads wrong.

#include <map>

#include "platform/render/renderer.hpp"
#include "tests/game_fixture.hpp"

namespace {

class LabelTexts : public testing_game::GameTest {};

TEST_F(LabelTexts, EveryMainSceneLabelShowsItsEnglishText) {
    std::map<std::string, std::string> expected = {
        {"StartTekst", "Play"},
        {"DuelTekst", "Duel"},
        {"IzborRibicaTekst", "Fish"},
        {"ShopTekst", "Shop"},
        {"PodesavanjaTekst", "Settings"},
        {"UputstvoTekst1", "Tap to swim up"},
        {"UputstvoTekst2", "Touch a wall to score.\nDodge the spikes!"},
        {"TekstDuelDo3", "First to 3 wins"},
        {"TekstDuelNastavi", "Tap to continue"},
        {"TekstIgrac1", "Tap here to swim"},
        {"TekstIgrac2", "Tap here to swim"},
        {"TekstPobeda", "You Win"},
        {"TekstPoraz", "You Lose"},
        {"TekstNereseno1", "Draw"},
        {"TekstNereseno2", "Draw"},
        {"KrajIgreTekst", "Game Over"},
        {"SkorTekst", "Score"},
        {"BestSkorTekst", "Best"},
        {"NovciciTekst", "Coins"},
        {"SesijeTekst", "Games"},
        {"RestartTekst", "Play again"},
        {"ShareTekst", "Share"},
        {"PodesavanjaNaslovTekst", "Settings"},
        {"ZvukTekst", "Sound"},
        {"JezikTekst", "Language"},
        {"TekstIzborRibica", "Choose your fish"},
        {"TekstNazad1", "Back"},
        {"TekstProdavnica", "Free coins"},
        {"NazadIzborRibicaTekst", "Back"},
        {"NazadPodesavanjaTekst", "Back"},
    };
    // Each fish of the roster has a price label and an owned label.
    for (int n = 1; n <= 50; ++n) {
        expected["TekstCena" + std::to_string(n)] = "Buy";
        expected["TekstIme" + std::to_string(n)] = "Owned";
    }

    std::map<std::string, std::vector<std::string>> shown;
    engine().forEachObject([&](platform::GameObject& o) {
        if (expected.count(o.name()))
            if (auto* label = o.get<platform::TextLabel>()) shown[o.name()].push_back(label->text());
    });
    for (const auto& [name, text] : expected) {
        ASSERT_TRUE(shown.count(name)) << "no label named " << name;
        for (const std::string& t : shown[name]) EXPECT_EQ(t, text) << name;
    }
}

}  // namespace

// The language behaviours against the slot table, shipped and damaged assets,
// the Thai label set and Arabic shaping, on a bare engine.

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>

#include "duel/oznaka_kompjutera.hpp"
#include "engine_fixture.hpp"
#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "localisation/text_asset.hpp"
#include "localisation/text_slots.hpp"
#include "localisation/xml_parser.hpp"
#include "localisation/xml_parser_prva_scena.hpp"
#include "platform/core/resources.hpp"
#include "platform/text/text_shaping.hpp"
#include "tests/temp_dir.hpp"

using namespace platform;
using namespace zorvel;
namespace fs = std::filesystem;

namespace {

// Checks the localisation code at two levels: the asset parser, the factor reader and the resource
// loader are called directly, while xmlParser and xmlParserPrvaScena run as components on the
// fixture's engine. A LanguageTest stores a language word, provides an asset, builds labels and
// lets the behaviour apply, then reads the labels and the log. A later change of language takes
// two steps in order: store the new word, then call PromeniJezikeSve. The resource directory and
// the C locale are shared by the whole process, so tests that change them set them again at the
// end.
const Font kStandard{"Noto Sans", ""};
// The second string is what a label reports as its script: the Arabic test expects it on each
// ordinary label, and expects it gone after English.
const Font kArabic{"Noto Sans Arabic", "arabic-visual"};
// Given to each ordinary label so that a font change which also overwrote the material's colour
// would be noticed.
const Color kInk{0.1f, 0.2f, 0.3f, 1};

// An asset whose entry k reads "E<k>" with factor `factor`.
std::string numberedAsset(int entries, const std::string& factor = "1") {
    std::string s = "<tekstovi>\n";
    // The line breaks and indents between elements must not count as entries, although loose text
    // does: an asset made with 20 is expected to be reported as having 20 entries.
    for (int k = 0; k < entries; ++k) s += "  <t s=\"" + factor + "\">E" + std::to_string(k) + "</t>\n";
    return s + "</tekstovi>\n";
}

class LanguageTest : public testing_engine::EngineTest {
protected:
    void SetUp() override {
        // std::ofstream creates no folders, so without this writeAsset would write nothing and
        // raise no error.
        fs::create_directories(dir / "Lokalizacija");
        setResourceDirectory(dir.string());
    }
    // Runs even when a fatal assertion ended the test early, so the temporary folder does not stay
    // set for the next test.
    void TearDown() override { setResourceDirectory(""); }
    void writeAsset(const std::string& word, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before a behaviour reads it. Binary mode keeps line breaks as given.
        std::ofstream(dir / "Lokalizacija" / word, std::ios::binary) << text;
    }
    // Only reading moves to the shipped folder; writeAsset still writes under dir. A test that
    // wants its own asset afterwards must first set the directory back to dir.
    void useShipped() { setResourceDirectory(ZORVEL_SOURCE_DIR "/assets"); }

    TextLabel& label(const std::string& name, const std::string& text, Vec3 scale = {1, 1, 1}) {
        GameObject& o = engine.create(name);
        // Set before any behaviour is enabled, because factors are applied to the scale a label
        // starts with.
        o.transform().setLocalScale(scale);
        auto& l = o.add<TextLabel>();
        l.setText(text);
        return l;
    }

    // The main scene's behaviour over 133 labels ("L<slot>") and 129 Thai ones,
    // enabled (so applied once) with `word` stored.
    xmlParser& mainParser(const std::string& word, Vec3 scale = {1, 1, 1}) {
        // Must come before the object is switched on below, since that is when the word is read
        // and applied.
        store.setText(keys::jezik, word);
        for (int i = 0; i < slots::kMainSlots; ++i) {
            ordinary.push_back(&label("o" + std::to_string(i), "L" + std::to_string(i), scale));
            ordinary.back()->material().color = kInk;
        }
        for (int i = 0; i < slots::kMainSlots - 1; ++i) {
            thai.push_back(&label("t" + std::to_string(i), "T" + std::to_string(i)));
            // The Thai set starts hidden, so a test can see that choosing Thai is what shows it.
            thai.back()->gameObject().setActive(false);
        }
        for (int i : slots::kHiddenOrdinary) ordinary[static_cast<std::size_t>(i)]->gameObject().setActive(false);
        GameObject& o = engine.create("Lokalizacija");
        // Kept inactive while the lists and fonts are filled. Switching the object on applies the
        // language, so that has to be the last step; earlier, the behaviour would find no labels.
        o.setActive(false);
        auto& p = o.add<xmlParser>();
        // A label's position in the list is its slot number, so the labels must go in by creation
        // order.
        for (auto* l : ordinary) p.Tekstovi.emplace_back(l);
        for (auto* l : thai) p.TekstoviThai.emplace_back(l);
        p.Calibri = kStandard;
        p.SegoeObican = kArabic;
        o.setActive(true);
        return p;
    }
    // Here the object is active from the start, so the label and fonts only have to be in place
    // before the first frame. Each call adds another label and another behaviour to the engine and
    // points first at the newest label.
    xmlParserPrvaScena& firstParser(const std::string& word) {
        store.setText(keys::jezik, word);
        first = &label("NastaviTekst", "before");
        GameObject& o = engine.create("LokalizacijaPrvaScena");
        auto& p = o.add<xmlParserPrvaScena>();
        p.Tekstovi.emplace_back(first);
        p.Calibri = kStandard;
        p.SegoeObican = kArabic;
        frames(1);  // it applies when it first runs
        return p;
    }
    // A snapshot in slot order, for comparing the whole set before and after a second application.
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (auto* l : ordinary) out.push_back(l->text());
        return out;
    }
    // Counts lines, not occurrences, among the lines still held in the log. Tests that check a
    // second situation call takeRecent first, so that earlier lines are not counted.
    int logLinesWith(const std::string& part) const {
        return static_cast<int>(std::count_if(log.recent().begin(), log.recent().end(),
                                              [&](const std::string& l) { return l.find(part) != std::string::npos; }));
    }
    // Reads the object's own switch, not the state of its parents.
    bool shown(TextLabel* l) const { return l->gameObject().activeSelf(); }

    // Must be declared before dir, which is initialised from it: members are built in the order of
    // declaration.
    testing_game::TempDir temp{"zorvel-lang"};
    fs::path dir = temp.path;
    // Plain pointers that own nothing; the labels belong to objects in the engine. The index is
    // the slot number.
    std::vector<TextLabel*> ordinary, thai;
    TextLabel* first = nullptr;
};

TEST(LanguageAssets, EveryShippedAssetHasItsThirtyEightEntriesAndTheComputersNamesWithPositiveFactors) {
    setResourceDirectory(ZORVEL_SOURCE_DIR "/assets");
    for (const jezici::Jezik& j : jezici::kJezici) {
        auto text = loadTextResource("Lokalizacija/" + std::string(j.rec));
        ASSERT_TRUE(text) << j.rec;
        // rfind with position 0 looks only at the very start, so even a blank line or byte-order
        // mark before the root element fails here.
        ASSERT_EQ(text->rfind("<", 0), 0u) << j.rec << ": the root element must come first";
        auto asset = TextAsset::parse(*text);
        ASSERT_TRUE(asset) << j.rec;
        EXPECT_GE(asset->size(), 38u) << j.rec;
        // Past the slot table: the computer's name at its three levels, found by key.
        for (std::string_view key : OznakaKompjutera::kKljucevi) {
            const TextEntry* e = asset->find(key);
            ASSERT_NE(e, nullptr) << j.rec << ": " << key;
            EXPECT_FALSE(e->text.empty()) << j.rec << ": " << key;
        }
        for (int k = 0; k < static_cast<int>(asset->size()); ++k) {
            const TextEntry& e = *asset->entry(k);
            ASSERT_TRUE(e.factor) << j.rec << " entry " << k;
            // An unusable factor is applied as 1 and merely logged, so in a shipped asset it could
            // pass unnoticed; here it fails.
            EXPECT_TRUE(parseScaleFactor(*e.factor)) << j.rec << " entry " << k << ": " << *e.factor;
            // Entry 28 may be empty because nothing shows it: the main scene's labels skip 28 and
            // 29, and the first scene reads 29.
            if (k != 28) {
                EXPECT_FALSE(e.text.empty()) << j.rec << " entry " << k;
            }
        }
    }
    setResourceDirectory("");
}

TEST(LanguageAssets, ScaleFactorsAreReadTheSameUnderEveryLocale) {
    struct Case {
        const char* text;
        std::optional<float> want;
    };
    // An empty optional means the text is refused. Spaces around a number are accepted, but a
    // sign, a comma, trailing letters, zero, non-finite values and 1e9 are not. The pair "0.8" and
    // "0,8" matters most: C functions such as strtof would swap their meaning under a German
    // locale.
    const Case cases[] = {{"0.8", 0.8f}, {" 1 ", 1.0f}, {"1.25", 1.25f}, {"10", 10.0f}, {"0,8", {}},
                          {"", {}},      {"abc", {}},   {"-1", {}},     {"0", {}},      {"nan", {}},
                          {"inf", {}},   {"1e9", {}},   {"0.8x", {}},   {"+1", {}}};
    const char* before = std::setlocale(LC_ALL, nullptr);
    // Calling setlocale with null only asks for the current name. The returned buffer may be
    // overwritten by the next call, so the name is copied.
    const std::string saved = before ? before : "C";
    std::vector<const char*> locales{"C"};
    // This call also switches the locale when it succeeds. If the locale is absent the test is
    // marked as failed but still runs its cases under "C".
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        locales.push_back("de_DE.UTF-8");
    } else {
        ADD_FAILURE() << "no de_DE.UTF-8 locale (tools/setup.sh makes it)";
    }
    for (const char* loc : locales) {
        std::setlocale(LC_ALL, loc);
        for (const Case& c : cases) {
            auto got = parseScaleFactor(c.text);
            // Once both sides agree on having a value, testing got alone is enough to dereference
            // both.
            ASSERT_EQ(got.has_value(), c.want.has_value()) << loc << " \"" << c.text << "\"";
            if (got) {
                EXPECT_FLOAT_EQ(*got, *c.want) << loc << " \"" << c.text << "\"";
            }
        }
    }
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(LanguageAssets, EntryTextIsTheWholeInnerTextWithLineBreaks) {
    // Gives four entries: the mixed text, the one with a line break, the loose text and the empty
    // last element, which counts although it has no text.
    auto a = TextAsset::parse("<r><a x=\"2\" y=\"3\">one <b>two</b> three</a><a>line\nbreak</a>loose<a/></r>");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), 4u);
    EXPECT_EQ(a->entry(0)->text, "one two three");
    EXPECT_EQ(*a->entry(0)->factor, "2");  // the first attribute, whatever its name
    EXPECT_EQ(a->entry(1)->text, "line\nbreak");
    EXPECT_FALSE(a->entry(1)->factor);
    EXPECT_EQ(a->entry(2)->text, "loose");  // a text node between entries is an entry too
    // With four entries the last index is 3, so 4 is the first one past the end. Both ends give
    // null instead of throwing.
    EXPECT_EQ(a->entry(4), nullptr);
    EXPECT_EQ(a->entry(-1), nullptr);
    EXPECT_FALSE(TextAsset::parse("<r><a>unclosed</r>"));
    EXPECT_FALSE(TextAsset::parse(""));
}

// 100,000 nested elements fit under the asset size cap: their text is read, not the stack overrun.
TEST(LanguageAssets, DeepNestingIsReadWithoutOverrunningTheStack) {
    // A reader that called itself once per level would need 100,000 stack frames for this entry.
    constexpr int depth = 100000;
    std::string xml = "<r><a>";
    for (int i = 0; i < depth; ++i) xml += "<b>";
    xml += "deep";
    for (int i = 0; i < depth; ++i) xml += "</b>";
    // The text after the closing tags checks the way back up: "tail" must join "deep" in entry 0,
    // and "next" must start a new entry.
    xml += "tail</a><a>next</a></r>";
    auto a = TextAsset::parse(xml);
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), 2u);
    EXPECT_EQ(a->entry(0)->text, "deeptail");
    EXPECT_EQ(a->entry(1)->text, "next");
}

TEST(LanguageAssets, SettingsButtonsPickTheirWordInTheDialogsOrder) {
    EXPECT_EQ(jezici::jezikZaDugme("EnDugme"), "engleski");
    EXPECT_EQ(jezici::jezikZaDugme("TaiDugme"), "tajlandski");
    EXPECT_EQ(jezici::jezikZaDugme("HrtDugmeJezik"), "hrvatski");
    // A button that stands for no language gives no word, not a default one.
    EXPECT_EQ(jezici::jezikZaDugme("BackDugme"), std::nullopt);
    // Also fails if two rows with different words share a button name, as a lookup by name can
    // return only one of them.
    for (const jezici::Jezik& j : jezici::kJezici) EXPECT_EQ(jezici::jezikZaDugme(j.dugme), j.rec) << j.dugme;
}

TEST(LanguageAssets, ResourcesStayInsideTheirFolder) {
    // Covers absolute names, climbing out at the front or in the middle, an empty part, a leading
    // dot and a backslash. Refusal must show as an empty result, not as an exception.
    for (const char* bad : {"", "/etc/passwd", "../CMakeLists.txt", "Lokalizacija/../../CMakeLists.txt", "a//b",
                            "./Lokalizacija/engleski", "Lokalizacija\\engleski"})
        EXPECT_FALSE(loadTextResource(bad)) << bad;
}

TEST_F(LanguageTest, EverySlotShowsTheEntryTheTableNames) {
    // Entries 0 to 32 are just enough, since slot 132 shows entry 32.
    writeAsset("francuski", numberedAsset(33));
    mainParser("francuski");
    for (int i = 0; i < slots::kMainSlots; ++i)
        EXPECT_EQ(ordinary[static_cast<std::size_t>(i)]->text(), "E" + std::to_string(slots::kMainTable[static_cast<std::size_t>(i)]))
            << "slot " << i;
    // Shared entries, and the ones no label shows.
    EXPECT_EQ(ordinary[9]->text(), "E7");
    EXPECT_EQ(ordinary[10]->text(), "E7");
    // The loop takes its expected values from kMainTable itself, so a wrong row would pass it.
    // These literal numbers pin some of the rows.
    EXPECT_EQ(ordinary[74]->text(), "E11");
    EXPECT_EQ(ordinary[75]->text(), "E12");
    for (int s : {126, 128, 129}) EXPECT_EQ(ordinary[static_cast<std::size_t>(s)]->text(), "E23");
    // The duel's player labels and the computer's.
    EXPECT_EQ(ordinary[130]->text(), "E30");
    EXPECT_EQ(ordinary[131]->text(), "E31");
    EXPECT_EQ(ordinary[132]->text(), "E32");
    for (auto* l : ordinary) {
        EXPECT_NE(l->text(), "E28");
        EXPECT_NE(l->text(), "E29");
        EXPECT_EQ(l->fontName(), "Noto Sans");
    }
}

TEST_F(LanguageTest, FactorScalesFromTheBaseScaleAndAgainGivesTheSame) {
    writeAsset("nemacki", numberedAsset(33, "0.5"));
    writeAsset("engleski", numberedAsset(33, "1"));
    auto& p = mainParser("nemacki", {2, 3, 4});
    // Base scale 2, 3, 4 times 0.5. The values are exact in binary, so plain equality works.
    EXPECT_EQ(ordinary[0]->gameObject().transform().localScale(), (Vec3{1, 1.5f, 2}));
    p.PromeniJezikeSve();
    // Multiplying the current scale instead of the base would give 0.5, 0.75, 1 here.
    EXPECT_EQ(ordinary[0]->gameObject().transform().localScale(), (Vec3{1, 1.5f, 2}));
    const auto once = texts();
    p.PromeniJezikeSve();
    EXPECT_EQ(texts(), once);
    // One line for each call of PromeniJezikeSve; the application on enabling does not add one
    // with this text.
    EXPECT_EQ(logLinesWith("Izabran je jezik nemacki"), 2);
    store.setText(keys::jezik, "engleski");
    p.PromeniJezikeSve();
    // Factor 1 must bring back the full base after the labels were halved, which needs the base to
    // be remembered.
    EXPECT_EQ(ordinary[129]->gameObject().transform().localScale(), (Vec3{2, 3, 4}));
}

// What a bad asset does: nothing at all, or everything with factor 1; one log line either way.
TEST_F(LanguageTest, DamagedAssetsChangeAllOrNothingAndSaySoOnce) {
    struct Case {
        const char* name;
        std::string word;
        std::optional<std::string> asset;  // none: no file
        bool applied;
        const char* logged;
    };
    std::string badFactors = numberedAsset(33);
    // The counts given to replace are the lengths of the searched text: 5 for the attribute, 12
    // for the opening tag with its label. If numberedAsset's format changes, find returns npos and
    // replace throws std::out_of_range.
    badFactors.replace(badFactors.find("s=\"1\""), 5, "s=\"abc\"");                       // entry 0
    badFactors.replace(badFactors.find("<t s=\"1\">E5<"), 12, "<t>E5<");                    // entry 5: no attribute
    badFactors.replace(badFactors.find("<t s=\"1\">E9<"), 12, "<t s=\"-2\">E9<");           // entry 9
    // With 20 entries, numbers 0 to 19 exist, yet the message names 25: the entry reported is not
    // simply the first number past the end.
    const Case cases[] = {
        {"no asset", "poljski", std::nullopt, false, "No text asset Lokalizacija/poljski"},
        {"not XML", "poljski", "<tekstovi><t s=\"1\">E0</tekstovi>", false, "does not parse"},
        {"empty file", "poljski", "", false, "does not parse"},
        {"twenty entries", "poljski", numberedAsset(20), false, "has 20 entries, entry 25 is missing"},
        {"unlisted word", "../../CMakeLists.txt", numberedAsset(33), false, "is not one of the 19"},
        {"empty word", "", numberedAsset(33), false, "is not one of the 19"},
        {"bad factors", "poljski", badFactors, true, "no usable scale factor in entries 0  5  9"},
        // 28 and 29 show in no main-scene label, but the duel's labels come after them.
        {"28 entries", "poljski", numberedAsset(28), false, "has 28 entries, entry 30 is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the asset of the case before, so that a case without a file really has none.
        fs::remove(dir / "Lokalizacija" / "poljski");
        // The two words outside the list cannot serve as file names: one would land outside the
        // temporary folder, the other would name the folder itself. Their good asset is stored as
        // poljski, so only the word can be the reason for refusal.
        if (c.asset) writeAsset(c.word.empty() || c.word[0] == '.' ? "poljski" : c.word, *c.asset);
        // mainParser appends, so without clearing, index 0 would still mean the first case's
        // label. The old labels stay in the engine.
        ordinary.clear();
        thai.clear();
        log.takeRecent();
        mainParser(c.word, {2, 2, 2});
        if (c.applied) {
            EXPECT_EQ(ordinary[0]->text(), "E0");
            // Entry 0 carries the factor "abc", so its label takes the new text but keeps its
            // scale.
            EXPECT_EQ(ordinary[0]->gameObject().transform().localScale(), (Vec3{2, 2, 2}));
        } else {
            // Every slot is checked, because an asset that runs short partway could otherwise
            // leave the early labels already changed.
            for (int i = 0; i < slots::kMainSlots; ++i)
                ASSERT_EQ(ordinary[static_cast<std::size_t>(i)]->text(), "L" + std::to_string(i));
        }
        if (c.logged) {
            EXPECT_EQ(logLinesWith(c.logged), 1) << (log.recent().empty() ? "" : log.recent().back());
        }
        EXPECT_EQ(logLinesWith("ERROR"), 0);
    }
}

TEST_F(LanguageTest, ThaiSwitchesLabelSetsAndHidesTheFourEachWay) {
    writeAsset("tajlandski", numberedAsset(33));
    writeAsset("ruski", numberedAsset(33));
    auto& p = mainParser("tajlandski");
    EXPECT_TRUE(p.ukljucentajlandski);
    for (int i = 0; i < slots::kMainSlots; ++i) {
        // The asset holds usable entries, yet none is written to a label: Thai is shown by its own
        // prepared set of labels.
        EXPECT_EQ(ordinary[static_cast<std::size_t>(i)]->text(), "L" + std::to_string(i)) << "untouched";
        EXPECT_FALSE(shown(ordinary[static_cast<std::size_t>(i)]));
    }
    // Thai labels 10 to 13 stay hidden. The Thai set is one label shorter, and the ordinary set's
    // four are 11 to 14.
    for (std::size_t i = 0; i < thai.size(); ++i) EXPECT_EQ(shown(thai[i]), i < 10 || i > 13) << "Thai " << i;
    // The asset is still loaded under Thai, even though the labels do not take their text from it.
    EXPECT_FALSE(p.aset.empty());

    store.setText(keys::jezik, "ruski");
    p.PromeniJezikeSve();
    EXPECT_FALSE(p.ukljucentajlandski);
    for (auto* t : thai) EXPECT_FALSE(shown(t));
    for (int i = 0; i < slots::kMainSlots; ++i)
        EXPECT_EQ(shown(ordinary[static_cast<std::size_t>(i)]), i < 11 || i > 14) << "ordinary " << i;
    EXPECT_EQ(ordinary[0]->text(), "E0");
}

TEST_F(LanguageTest, ThaiOffRunsOnlyAfterThisBehaviourTurnedItOn) {
    writeAsset("ruski", numberedAsset(33));
    mainParser("ruski");
    // The duel showed its end text; a language that is not Thai leaves it shown.
    ordinary[11]->gameObject().setActive(true);
    auto& p = *engine.find("Lokalizacija")->get<xmlParser>();
    // Russian follows Russian, so ukljucentajlandski was never set and the step that leaves Thai
    // must not run. If it did, it would hide slot 11 again, as the switch back from Thai does.
    p.PromeniJezikeSve();
    EXPECT_TRUE(shown(ordinary[11]));
}

TEST_F(LanguageTest, ArabicIsShapedInItsFontAndEnglishRestoresBoth) {
    useShipped();
    auto& p = mainParser("arapski");
    auto arabic = TextAsset::parse(*loadTextResource("Lokalizacija/arapski"));
    ASSERT_TRUE(arabic);
    EXPECT_EQ(ordinary[0]->text(), shapeArabicText(arabic->entry(0)->text));
    // Without this, the check above would also pass if shaping returned its input unchanged.
    EXPECT_NE(ordinary[0]->text(), arabic->entry(0)->text);
    EXPECT_EQ(ordinary[7]->text(), shapeArabicText(arabic->entry(5)->text));
    // The label's text is UTF-8, so the digit is searched for as its two bytes.
    EXPECT_NE(ordinary[7]->text().find("\xd9\xa3"), std::string::npos) << "3 in Arabic-Indic digits";
    for (auto* l : ordinary) {
        EXPECT_EQ(l->fontName(), "Noto Sans Arabic");
        EXPECT_EQ(l->script, "arabic-visual");
        EXPECT_EQ(l->material().color, kInk) << "its own tint";
    }
    for (auto* t : thai) EXPECT_EQ(t->fontName(), "Noto Sans") << "the Thai set keeps its font";

    store.setText(keys::jezik, "engleski");
    p.PromeniJezikeSve();
    EXPECT_EQ(ordinary[0]->text(), "Play");
    EXPECT_EQ(ordinary[7]->text(), "First to 3 wins");
    for (auto* l : ordinary) {
        EXPECT_EQ(l->fontName(), "Noto Sans");
        // Font and script both came from SegoeObican, so both must go back together.
        EXPECT_EQ(l->script, "");
    }
}

TEST_F(LanguageTest, FirstSceneShowsEntry29AndLeavesItsLabelWhenTheAssetIsShort) {
    useShipped();
    firstParser("engleski");
    EXPECT_EQ(first->text(), "Continue");

    setResourceDirectory(dir.string());
    // Entries 0 to 27 exist, so the one entry this scene needs is absent.
    writeAsset("danski", numberedAsset(28));
    log.takeRecent();
    // The behaviour from the first call is still in the engine. The count of one line below also
    // shows that it does not apply again in this frame.
    firstParser("danski");
    EXPECT_EQ(first->text(), "before");
    EXPECT_EQ(logLinesWith("entry 29 is missing"), 1);
}

TEST_F(LanguageTest, FirstSceneThaiShowsItsThaiLabel) {
    useShipped();
    auto& thaiLabel = label("NastaviTekstThai", "ไปต่อ");
    thaiLabel.gameObject().setActive(false);
    // Built by hand because firstParser fills no Thai list. As there, the word, the labels and the
    // lists must be ready before the frame runs.
    store.setText(keys::jezik, "tajlandski");
    first = &label("NastaviTekst", "before");
    GameObject& o = engine.create("LokalizacijaPrvaScena");
    auto& p = o.add<xmlParserPrvaScena>();
    p.Tekstovi.emplace_back(first);
    p.TekstoviThai.emplace_back(&thaiLabel);
    frames(1);
    EXPECT_FALSE(shown(first));
    EXPECT_TRUE(shown(&thaiLabel));
    // The list of languages is filled on the Thai path too.
    EXPECT_EQ(p.ImenaLok.size(), 19u);
}

}  // namespace

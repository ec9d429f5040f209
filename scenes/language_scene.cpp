// The main scene's `xmlParser` on "Lokalizacija" and the first scene's
// `xmlParserPrvaScena`: their label sets, fonts and materials. Labels are
// found by the names in localisation/text_slots.hpp; the Thai label set is
// made here, one Thai twin beside each ordinary label.

#include "scenes/language_scene.hpp"

#include <map>
#include <string>

#include "localisation/text_slots.hpp"
#include "localisation/xml_parser.hpp"
#include "localisation/xml_parser_prva_scena.hpp"
#include "platform/core/engine.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/thai_texts.hpp"

namespace scenes {

using namespace platform;
using namespace zorvel;

namespace {

const Font kStandardFont{"Noto Sans", ""};
// Arabic labels hold text already shaped and in visual order.
const Font kArabicFont{"Noto Sans Arabic", "arabic-visual"};
const Material kTextMaterial{Color{1, 1, 1, 1}};

std::map<std::string, TextLabel*> labelsByName(Engine& e) {
    std::map<std::string, TextLabel*> out;
    e.forEachObjectBuilt([&](GameObject& o) {
        if (auto* l = o.get<TextLabel>()) out.emplace(o.name(), l);
    });
    return out;
}

// A label for a slot whose dialog has not built one: kept out of sight.
TextLabel& standIn(Engine& e, GameObject*& holder, const std::string& name) {
    if (!holder) holder = &kit::place(e, "TekstoviBezDijaloga", {});
    return kit::place(e, name, {}, holder).add<TextLabel>();
}

// A Thai label in the same place as `like`, hidden until Thai is chosen.
TextLabel& thaiTwin(Engine& e, TextLabel& like, const std::string& text) {
    GameObject& src = like.gameObject();
    GameObject& o = kit::place(e, src.name() + "Thai", src.transform().localPosition(), src.parent());
    o.transform().setLocalRotation(src.transform().localRotation());
    o.transform().setLocalScale(src.transform().localScale());
    auto& t = o.add<TextLabel>();
    t.setText(text);
    t.fontSize = like.fontSize;
    t.characterSize = like.characterSize;
    t.lineSpacing = like.lineSpacing;
    t.anchor = like.anchor;
    t.alignment = like.alignment;
    t.bold = like.bold;
    t.material() = like.material();
    t.sortingLayer = like.sortingLayer;
    t.sortingOrder = like.sortingOrder;
    t.setFont({"Noto Sans Thai", "thai"});
    o.setActive(false);
    return t;
}

void giveFonts(LanguageLabels& p) {
    p.Calibri = kStandardFont;
    p.materijalCalibri = kTextMaterial;
    p.SegoeObican = kArabicFont;
    p.materijalzaSegoeObican = kTextMaterial;
}

}  // namespace

void addMainSceneLanguage(Engine& e) {
    std::map<std::string, TextLabel*> found = labelsByName(e);
    auto& parser = kit::place(e, "Lokalizacija", {}).add<xmlParser>();
    giveFonts(parser);

    GameObject* holder = nullptr;
    for (int slot = 0; slot < slots::kMainSlots; ++slot) {
        const std::string name = slots::labelName(slot);
        auto it = found.find(name);
        TextLabel& l = it != found.end() ? *it->second : standIn(e, holder, name);
        parser.Tekstovi.emplace_back(&l);
    }

    // The Thai set: the ordinary slots in order, one tutorial line for two.
    const auto& thai = thaiEntryTexts();
    auto entryOf = [](int slot) { return slots::kMainTable[static_cast<std::size_t>(slot)]; };
    for (int slot = 0; slot < slots::kMainSlots; ++slot) {
        if (slot == 6) continue;
        std::string text = thai[static_cast<std::size_t>(entryOf(slot))];
        if (slot == 5) text += std::string("\n") + thai[static_cast<std::size_t>(entryOf(6))];
        parser.TekstoviThai.emplace_back(&thaiTwin(e, *parser.Tekstovi[static_cast<std::size_t>(slot)], text));
    }
    if (holder) holder->setActive(false);
}

void addFirstSceneLanguage(Engine& e) {
    std::map<std::string, TextLabel*> found = labelsByName(e);
    auto& parser = kit::place(e, "LokalizacijaPrvaScena", {}).add<xmlParserPrvaScena>();
    giveFonts(parser);
    GameObject* holder = nullptr;
    auto it = found.find(slots::kFirstSceneLabel);
    TextLabel& l = it != found.end() ? *it->second : standIn(e, holder, slots::kFirstSceneLabel);
    parser.Tekstovi.emplace_back(&l);
    parser.TekstoviThai.emplace_back(&thaiTwin(e, l, thaiEntryTexts()[slots::kFirstSceneEntry]));
    if (holder) holder->setActive(false);
}

}  // namespace scenes

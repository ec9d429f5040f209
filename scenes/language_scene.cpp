// The main scene's `xmlParser` on "Lokalizacija" and the first scene's
// `xmlParserPrvaScena`: their label sets and fonts. Labels are found where
// scenes/language_slots.cpp says; a slot whose dialog has not built its label
// gets a hidden stand-in, so the slot table stays whole.

#include "scenes/language_scene.hpp"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "duel/duel_dijalog.hpp"
#include "duel/kraj_duel_dijalog.hpp"
#include "localisation/text_slots.hpp"
#include "localisation/xml_parser.hpp"
#include "localisation/xml_parser_prva_scena.hpp"
#include "platform/engine/engine.hpp"
#include "scenes/language_slots.hpp"
#include "scenes/scene_kit.hpp"
#include "scenes/thai_texts.hpp"

namespace scenes {

using namespace platform;
using namespace zorvel;

namespace {


// The built objects by name, in the order a walk of the scene meets them:
// 130 slots each walking the whole scene was a quarter of a round's set-up.
// Objects made after the walk are noted by name; looking up one of those
// names walks again, so every lookup finds what a fresh walk would.
class BuiltNames {
public:
    explicit BuiltNames(Engine& e) : e_(e) {}
    const std::vector<GameObject*>& named(const std::string& name) {
        if (!walked_ || madeSince_.contains(name)) walk();
        static const std::vector<GameObject*> none;
        auto it = byName_.find(name);
        return it == byName_.end() ? none : it->second;
    }
    // The first object called `name` in `root` and under it, as a walk of
    // that subtree meets them: one walk per dialog, not one per label.
    GameObject* firstIn(GameObject& root, const std::string& name) {
        auto [it, fresh] = subtrees_.try_emplace(&root);
        if (fresh) index(root, it->second);
        auto found = it->second.find(name);
        return found == it->second.end() ? nullptr : found->second;
    }
    // `o` and what hangs under it were made after the walk.
    void made(GameObject& o) {
        subtrees_.clear();  // it may hang under a dialog already indexed
        madeSince_.insert(o.name());
        for (const auto& c : o.children()) made(*c);
    }

private:
    using Index = std::unordered_map<std::string, GameObject*>;
    static void index(GameObject& o, Index& into) {
        into.try_emplace(o.name(), &o);  // the first met keeps the name
        for (const auto& c : o.children()) index(*c, into);
    }
    void walk() {
        byName_.clear();
        madeSince_.clear();
        e_.forEachObjectBuilt([&](GameObject& o) { byName_[o.name()].push_back(&o); });
        walked_ = true;
    }
    Engine& e_;
    bool walked_ = false;
    std::unordered_map<std::string, std::vector<GameObject*>> byName_;
    std::unordered_set<std::string> madeSince_;
    std::unordered_map<GameObject*, Index> subtrees_;
};

TextLabel* findLabel(BuiltNames& names, const LabelPlace& place) {
    for (GameObject* o : names.named(place.dialog.empty() ? place.label : place.dialog)) {
        GameObject* g = place.dialog.empty() ? o : names.firstIn(*o, place.label);
        if (!g) continue;
        if (TextLabel* found = g->get<TextLabel>()) return found;
    }
    return nullptr;
}

class StandIns {
public:
    StandIns(Engine& e, BuiltNames& names) : e_(e), names_(names) {}
    // A label for a slot whose dialog has not built one: kept out of sight.
    TextLabel& make(const std::string& name) {
        if (!holder_) names_.made(*(holder_ = &kit::place(e_, "TekstoviBezDijaloga", {})));
        GameObject& o = kit::place(e_, name, {}, holder_);
        names_.made(o);
        return o.add<TextLabel>();
    }
    ~StandIns() {
        if (holder_) holder_->setActive(false);
    }

private:
    Engine& e_;
    BuiltNames& names_;
    GameObject* holder_ = nullptr;
};

// Pictures that ride on a label (the duel's cup on its end texts) ride on its twin too.
void copyPictures(Engine& e, const GameObject& from, GameObject& to) {
    for (const auto& c : from.children()) {
        const auto* r = c->get<ShapeRenderer>();
        if (!r) continue;
        GameObject& o = kit::place(e, c->name(), c->transform().localPosition(), &to);
        o.transform().setLocalRotation(c->transform().localRotation());
        o.transform().setLocalScale(c->transform().localScale());
        o.setLayer(c->layer());
        o.setActive(c->activeSelf());
        auto& copy = o.add<ShapeRenderer>();
        copy.shapes = r->shapes;
        copy.material() = r->material();
        copy.sortingLayer = r->sortingLayer;
        copy.sortingOrder = r->sortingOrder;
        copyPictures(e, *c, o);
    }
}

// A Thai label in the same place as `like`, hidden until Thai is chosen.
TextLabel& thaiTwin(Engine& e, BuiltNames& names, TextLabel& like, const std::string& text) {
    GameObject& src = like.gameObject();
    GameObject& o = kit::place(e, src.name() + "Thai", src.transform().localPosition(), src.parent());
    o.transform().setLocalRotation(src.transform().localRotation());
    o.transform().setLocalScale(src.transform().localScale());
    o.setLayer(src.layer());  // the cameras that draw the original draw the twin
    o.setTag(src.tag());
    auto& t = o.add<TextLabel>();
    t.fontSize = like.fontSize;
    t.characterSize = like.characterSize;
    t.lineSpacing = like.lineSpacing;
    t.anchor = like.anchor;
    t.alignment = like.alignment;
    t.bold = like.bold;
    t.material() = like.material();
    t.sortingLayer = like.sortingLayer;
    t.sortingOrder = like.sortingOrder;
    t.setText(text);
    t.setFont(kThaiFont);
    copyPictures(e, src, o);
    o.setActive(false);
    names.made(o);
    return t;
}

void giveFonts(LanguageLabels& p) {
    p.Calibri = kStandardFont;
    p.SegoeObican = kArabicFont;
}

}  // namespace

// The duel shows its Thai end texts itself: the Thai twins of the end texts
// and draw marks, and it hides the Thai twins of its in-duel texts at the end.
void bindDuelThai(Engine& e, const xmlParser& parser) {
    auto thaiOf = [&](int slot) -> Obj {
        const auto& set = thaiSet();
        for (std::size_t i = 0; i < set.size() && i < parser.TekstoviThai.size(); ++i)
            if (set[i].twinOf == slot)
                if (TextLabel* l = parser.TekstoviThai[i].get()) return l->gameObject().handle();
        return {};
    };
    e.forEachObjectBuilt([&](GameObject& o) {
        // The first player's end text takes its words from the far half's.
        if (auto* kraj = o.get<KrajDuelDijalog>()) {
            if (Obj t = thaiOf(11)) kraj->tekstPobedeTajlandski = t->get<TextLabel>();
            if (Obj t = thaiOf(12)) kraj->tekstPorazaTajlandski = t->get<TextLabel>();
        }
        auto* duel = o.get<DuelDijalog>();
        if (!duel) return;
        // 0: the first player won (the far half reads "You Lose"), 1: the second side won.
        duel->textoviKrajDuelaTajlandski = {thaiOf(12), thaiOf(11), thaiOf(13), thaiOf(14)};
        for (int slot : {7, 8, 9, 10})
            if (Obj t = thaiOf(slot)) duel->textoviuTokuDuela.push_back(t);
    });
}

GameObject& addMainSceneLanguage(Engine& e) {
    BuiltNames names(e);
    StandIns standIns(e, names);
    auto& parser = kit::place(e, "Lokalizacija", {}).add<xmlParser>();
    giveFonts(parser);
    for (int slot = 0; slot < slots::kMainSlots; ++slot) {
        const LabelPlace place = mainSlotLabel(slot);
        TextLabel* l = findLabel(names, place);
        parser.Tekstovi.emplace_back(l ? l : &standIns.make(place.label));
    }
    const auto& thai = thaiEntryTexts();
    for (const ThaiPlace& p : thaiSet()) {
        const std::string text = thai[static_cast<std::size_t>(p.entry)];
        if (p.twinOf >= 0) {
            parser.TekstoviThai.emplace_back(&thaiTwin(e, names, *parser.Tekstovi[static_cast<std::size_t>(p.twinOf)], text));
            continue;
        }
        TextLabel* l = findLabel(names, p.ready);
        if (!l) l = &standIns.make(p.ready.label);
        l->setText(text);
        l->setFont(kThaiFont);
        parser.TekstoviThai.emplace_back(l);
    }
    bindDuelThai(e, parser);
    return parser.gameObject();
}

void addFirstSceneLanguage(Engine& e) {
    BuiltNames names(e);
    StandIns standIns(e, names);
    auto& parser = kit::place(e, "LokalizacijaPrvaScena", {}).add<xmlParserPrvaScena>();
    giveFonts(parser);
    const LabelPlace place = firstSceneLabel();
    TextLabel* l = findLabel(names, place);
    if (!l) l = &standIns.make(place.label);
    parser.Tekstovi.emplace_back(l);
    parser.TekstoviThai.emplace_back(&thaiTwin(e, names, *l, thaiEntryTexts()[slots::kFirstSceneEntry]));
}

}  // namespace scenes

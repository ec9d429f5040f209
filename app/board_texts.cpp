/*
 * Picks each text in two steps: the asset of the language named in the store, then a built-in
 * English text when the asset, the entry or its words are missing. The language is read from the
 * store on each call, so a change takes effect at the next text asked for. The default player name
 * comes from the system account and uses none of this.
 */
#include "app/board_texts.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <algorithm>
#include <map>
#include <optional>

#include "foundation/store_keys.hpp"
#include "localisation/text_asset.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/utf8.hpp"

namespace app {

namespace {

const char* english(platform::BoardText t) {
    switch (t) {
        case platform::BoardText::Title: return "Best scores";
        case platform::BoardText::YourRank: return "Your rank";
        case platform::BoardText::NotRanked: return "Not on the board yet";
        case platform::BoardText::Unreachable: return "The online board cannot be reached: these are this computer's scores";
        case platform::BoardText::NotSet: return "No online board is set: these are this computer's scores";
    }
    return "";
}

// These keys have to match those in the language assets; one that finds no entry there ends up as
// the English text.
const char* hostTextKey(platform::HostText t) {
    using platform::HostText;
    switch (t) {
        case HostText::AdHeading: return "domacinReklama";
        case HostText::AdLine: return "domacinReklamaOpis";
        case HostText::AdClose: return "domacinReklamaZatvori";
        case HostText::VideoHeading: return "domacinVideo";
        case HostText::VideoReward: return "domacinVideoNagrada";
        case HostText::VideoLine: return "domacinVideoOpis";
        case HostText::BannerBadge: return "domacinBanerZnak";
        case HostText::BannerLine: return "domacinBanerOpis";
        case HostText::BannerPlay: return "domacinBanerIgraj";
        case HostText::BoardEmpty: return "domacinTablaPrazna";
        case HostText::BoardNewBest: return "domacinTablaRekord";
        case HostText::BoardClose: return "domacinTablaZatvori";
        case HostText::PictureSaved: return "domacinSlikaSacuvana";
        case HostText::TextCopied: return "domacinTekstKopiran";
        case HostText::NoClipboard: return "domacinBezKlipborda";
    }
    return "";
}

// The player's language asset, read once per language; null when it cannot be read.
const zorvel::TextAsset* playerLanguage(platform::Engine& engine) {
    static std::map<std::string, std::optional<zorvel::TextAsset>> assets;
    const std::string language = engine.store().getText(zorvel::keys::jezik);
    auto it = assets.find(language);
    if (it == assets.end()) {
        std::optional<zorvel::TextAsset> asset;
        if (auto text = platform::loadTextResource("Lokalizacija/" + language)) asset = zorvel::TextAsset::parse(*text);
        // A failed load is stored too, as an empty optional, so it is not tried again on every
        // call. Map nodes stay where they are, which keeps the returned pointer valid when other
        // languages are added.
        it = assets.emplace(language, std::move(asset)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace

std::string boardText(platform::Engine& engine, platform::BoardText which) {
    // The enum's numeric value is the entry's number in the asset, so reordering BoardText would
    // show the wrong words.
    if (const auto* asset = playerLanguage(engine))
        if (const auto* e = asset->entry(static_cast<int>(which)); e && !e->text.empty()) return e->text;
    return english(which);
}

std::string hostText(platform::Engine& engine, platform::HostText which) {
    if (const auto* asset = playerLanguage(engine))
        if (const auto* e = asset->find(hostTextKey(which)); e && !e->text.empty()) return e->text;
    return platform::englishHostText(which);
}

std::string defaultBoardName() {
    std::string name;
    if (const passwd* p = ::getpwuid(::getuid()); p && p->pw_name) name = p->pw_name;
    if (name.empty())
        if (const char* u = std::getenv("USER")) name = u;
    // The cut counts bytes and can split a multi-byte character, so the repair has to come after
    // it.
    name = platform::repairUtf8(name.substr(0, 24));
    // The cast lets bytes from 0x80 up pass: 0xC3 is 195, but as a signed char it would be
    // negative and fail. Control characters, DEL and an empty name lead to "Player".
    const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f;
    });
    return plain ? name : "Player";
}

}  // namespace app

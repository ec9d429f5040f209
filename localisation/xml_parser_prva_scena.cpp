/*
 * Applies the stored language to a single slot through the shared steps. The constructor sets up
 * the one-row slot table, awake records that label's base scale, and start then applies the
 * language; the message handler repeats the change later and logs the stored word.
 */
#include "localisation/xml_parser_prva_scena.hpp"

#include "foundation/messages.hpp"
#include "foundation/store_keys.hpp"
#include "localisation/jezici.hpp"
#include "localisation/text_slots.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

void xmlParserPrvaScena::reflect(Reflect<xmlParserPrvaScena>& r) {
    r.message(msg::PromeniJezikeSve, &xmlParserPrvaScena::PromeniJezikeSve);
    r.field("Tekstovi", static_cast<std::vector<Ref<TextLabel>> xmlParserPrvaScena::*>(&LanguageLabels::Tekstovi))
        .field("TekstoviThai",
               static_cast<std::vector<Ref<TextLabel>> xmlParserPrvaScena::*>(&LanguageLabels::TekstoviThai))
        .field("ukljucentajlandski", static_cast<bool xmlParserPrvaScena::*>(&LanguageLabels::ukljucentajlandski));
}

xmlParserPrvaScena::xmlParserPrvaScena() {
    brojkeZaTekstove = {slots::kFirstSceneEntry};
    // The words are string views, which turn into strings only explicitly; emplace_back does that,
    // push_back would not compile.
    for (const jezici::Jezik& j : jezici::kJezici) ImenaLok.emplace_back(j.rec);
}

void xmlParserPrvaScena::PromeniJezik() {
    // The empty braces give two empty position lists, so a Thai switch hides no label again.
    primeniJezik(store(), [this](std::string_view line) { log(line); }, {});
}

void xmlParserPrvaScena::PromeniJezikeSve() {
    PromeniJezik();
    log("Izabran je jezik " + printableForLog(store().getText(keys::jezik)));
}

}  // namespace zorvel

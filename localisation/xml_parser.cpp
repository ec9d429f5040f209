/*
 * Ties the shared language steps to the main scene. The constructor copies the fixed slot table,
 * and each change runs primeniJezik with this object's store, log and hidden positions. The base
 * scales come from awake, which has to precede the first change in onEnable.
 */
#include "localisation/xml_parser.hpp"

#include "foundation/messages.hpp"
#include "foundation/store_keys.hpp"
#include "localisation/text_slots.hpp"
#include "platform/store/settings_store.hpp"

namespace zorvel {

using namespace platform;

void xmlParser::reflect(Reflect<xmlParser>& r) {
    r.message(msg::PromeniJezikeSve, &xmlParser::PromeniJezikeSve);
    // The members are inherited, so their plain pointers belong to LanguageLabels; the casts make
    // them members of the reflected class.
    r.field("Tekstovi", static_cast<std::vector<Ref<TextLabel>> xmlParser::*>(&LanguageLabels::Tekstovi))
        .field("TekstoviThai", static_cast<std::vector<Ref<TextLabel>> xmlParser::*>(&LanguageLabels::TekstoviThai))
        .field("brojkeZaTekstove", static_cast<std::vector<int> xmlParser::*>(&LanguageLabels::brojkeZaTekstove))
        .field("ukljucentajlandski", static_cast<bool xmlParser::*>(&LanguageLabels::ukljucentajlandski));
}

xmlParser::xmlParser() { brojkeZaTekstove.assign(slots::kMainTable.begin(), slots::kMainTable.end()); }

LanguageLabels::ThaiHidden xmlParser::hidden() { return {slots::kHiddenOrdinary, slots::kHiddenThai}; }

void xmlParser::PromeniJezik() {
    primeniJezik(store(), [this](std::string_view line) { log(line); }, hidden());
}

void xmlParser::PromeniJezikeSve() {
    PromeniJezik();
    // Logged even when the change was refused, as primeniJezik reports no result.
    log("Izabran je jezik " + printableForLog(store().getText(keys::jezik)));
}

}  // namespace zorvel

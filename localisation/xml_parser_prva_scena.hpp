#pragma once
// `xmlParserPrvaScena`: the first scene's language behaviour. One slot, the
// loading screen's label, filled once when it first runs.

#include <string>
#include <vector>

#include "localisation/language_labels.hpp"
#include "platform/core/behaviour.hpp"

namespace zorvel {

class xmlParserPrvaScena : public platform::Script<xmlParserPrvaScena>, public LanguageLabels {
public:
    static constexpr const char* kClass = "xmlParserPrvaScena";
    static void reflect(platform::Reflect<xmlParserPrvaScena>& r);

    xmlParserPrvaScena();

    std::vector<std::string> ImenaLok;  // the 19 language words; nothing reads them

    void awake() override { ZapamtiOsnovneSkale(); }
    void start() override { PromeniJezik(); }

    void ZapamtiOsnovneSkale() { zapamtiOsnovneSkale(); }
    void PromeniJezik();
    void PromeniJezikeSve();
    void UkljuciTajlandski() { ukljuciTajlandski({}); }
    void IskljuciTajlandski() { iskljuciTajlandski({}); }
    void SrediArapskiObicni() { srediArapskiObicni(); }
    void podesiSagoeobican() { podesiFont(SegoeObican); }
    void podesiStandardnifont() { podesiFont(Calibri); }
};

}  // namespace zorvel

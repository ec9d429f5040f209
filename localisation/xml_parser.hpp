#pragma once
// `xmlParser`: the main scene's language behaviour. Fills the 133 label slots
// from the asset of the stored language each time it is enabled, and again
// on "PromeniJezikeSve" after the settings dialog stored a new word.

#include "localisation/language_labels.hpp"
#include "platform/core/behaviour.hpp"

namespace zorvel {

class xmlParser : public platform::Script<xmlParser>, public LanguageLabels {
public:
    static constexpr const char* kClass = "xmlParser";
    static void reflect(platform::Reflect<xmlParser>& r);

    xmlParser();

    void awake() override { ZapamtiOsnovneSkale(); }
    void onEnable() override { PromeniJezik(); }

    void ZapamtiOsnovneSkale() { zapamtiOsnovneSkale(); }
    void PromeniJezik();
    void PromeniJezikeSve();
    void UkljuciTajlandski() { ukljuciTajlandski(hidden()); }
    void IskljuciTajlandski() { iskljuciTajlandski(hidden()); }
    void SrediArapskiObicni() { srediArapskiObicni(); }
    void podesiSagoeobican() { podesiFont(SegoeObican); }
    void podesiStandardnifont() { podesiFont(Calibri); }

private:
    static ThaiHidden hidden();
};

}  // namespace zorvel

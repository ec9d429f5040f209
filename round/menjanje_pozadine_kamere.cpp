#include "round/menjanje_pozadine_kamere.hpp"

#include "foundation/accessibility.hpp"
#include "foundation/names.hpp"
#include "platform/core/time.hpp"
#include "round/theme_palette.hpp"

namespace zorvel {

using namespace platform;

void menjanjePozadineKamere::reflect(Reflect<menjanjePozadineKamere>& r) {
    r.message(msg::PromeniBojuPozadine, &menjanjePozadineKamere::PromeniBojuPozadine);
    r.field("boja", &menjanjePozadineKamere::boja)
        .field("kamera", &menjanjePozadineKamere::kamera)
        .field("t", &menjanjePozadineKamere::t)
        .field("duration", &menjanjePozadineKamere::duration)
        .field("promeniBoju", &menjanjePozadineKamere::promeniBoju);
}

// Every load of the main scene starts the journey from the first entry again.
void menjanjePozadineKamere::onEnable() {
    brojac = 0;
    brojac1 = 1;
    naPrikazu = 0;
}

// After the pair (23, 24) the journey starts over with (0, 1). A step during
// a blend keeps its progress: the new pair takes over where the old one was.
void menjanjePozadineKamere::PromeniBojuPozadine(int /*score*/) {
    promeniBoju = true;
    menjanjebojePrepreka = true;
    brojac = brojac + 1;
    brojac1 = brojac1 + 1;
    if (brojac == 24) brojac = 0;
    if (brojac1 == 25) brojac1 = 1;
}

// The colour is set before t moves, so a blend opens on the "from" entry and
// its last frame, with t past 1 and clamped, lands exactly on the "to" entry.
void menjanjePozadineKamere::update() {
    const std::vector<Color>& paleta = theme::palette(engine(), boja, bojaBezbedna);
    const bool bezbedna = &paleta == &bojaBezbedna;
    if (!promeniBoju) {
        // The option changed between blends: the entry on show, from the other set.
        if (bezbedna != bezbednaNaPrikazu) kamera->backgroundColor = paleta.at(naPrikazu);
        bezbednaNaPrikazu = bezbedna;
        return;
    }
    bezbednaNaPrikazu = bezbedna;
    naPrikazu = static_cast<std::size_t>(brojac1.get());
    // Reduced motion shows the "to" entry at once; the blend's clock runs as ever.
    const Color& to = paleta.at(naPrikazu);
    kamera->backgroundColor =
        access::reducedMotion(engine()) ? to : lerp(paleta.at(static_cast<std::size_t>(brojac.get())), to, t);
    if (t < 1) {
        t += time().deltaTime() / duration;
    } else {
        t = 0;
        promeniBoju = false;
    }
}

}  // namespace zorvel

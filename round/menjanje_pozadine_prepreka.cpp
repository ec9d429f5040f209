/*
 * Paints four tagged groups of pieces from a palette that follows the colour-safe option. A shared
 * flag starts a blend; update then reads both ends of the palette pair from the shared counters
 * brojac and brojac1, paints the pieces each frame and lowers the flag itself once the blend has
 * run. Between blends it paints only when the option switches sets.
 */
#include "round/menjanje_pozadine_prepreka.hpp"

#include "foundation/accessibility.hpp"
#include "foundation/names.hpp"
#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"
#include "round/menjanje_pozadine_kamere.hpp"
#include "round/theme_palette.hpp"

namespace zorvel {

using namespace platform;

void menjanjePozadinePrepreka::reflect(Reflect<menjanjePozadinePrepreka>& r) {
    r.field("boja", &menjanjePozadinePrepreka::boja)
        .field("bojaBezbedna", &menjanjePozadinePrepreka::bojaBezbedna)
        .field("t", &menjanjePozadinePrepreka::t)
        .field("duration", &menjanjePozadinePrepreka::duration)
        .field("SvePreprekeLevoDesno", &menjanjePozadinePrepreka::SvePreprekeLevoDesno)
        .field("SvePreprekeGore", &menjanjePozadinePrepreka::SvePreprekeGore)
        .field("SvePreprekeDole", &menjanjePozadinePrepreka::SvePreprekeDole)
        .field("SvePreprekeOstale", &menjanjePozadinePrepreka::SvePreprekeOstale);
}

void menjanjePozadinePrepreka::start() {
    SvePreprekeLevoDesno = findAllWithTag(tags::prepreka);
    SvePreprekeGore = findAllWithTag(tags::gore);
    SvePreprekeDole = findAllWithTag(tags::dole);
    SvePreprekeOstale = findAllWithTag(tags::ostaleprepreke);
}

void menjanjePozadinePrepreka::oboji(const Color& c) {
    for (const auto* list : {&SvePreprekeLevoDesno, &SvePreprekeGore, &SvePreprekeDole, &SvePreprekeOstale})
        for (const Obj& o : *list)
            // A piece removed since, or one that draws nothing, has no colour to take.
            if (GameObject* piece = o.get())
                if (auto* r = piece->get<Renderer>()) r->material().color = c;
}

// One step of t per frame for all pieces, so they finish with the background.
void menjanjePozadinePrepreka::update() {
    using Kamera = menjanjePozadineKamere;
    const std::vector<Color>& paleta = theme::palette(engine(), boja, bojaBezbedna);
    // palette returns a reference to one of its two arguments, so the address tells which set was
    // picked, including the fall back to boja when bojaBezbedna is shorter.
    const bool bezbedna = &paleta == &bojaBezbedna;
    if (!Kamera::menjanjebojePrepreka) {
        // The option changed between blends: the entry on show, from the other set.
        if (bezbedna != bezbednaNaPrikazu) oboji(paleta.at(naPrikazu));
        bezbednaNaPrikazu = bezbedna;
        return;
    }
    bezbednaNaPrikazu = bezbedna;
    // Set to the target from the first frame on, so the idle branch has the right entry as soon as
    // the flag drops.
    naPrikazu = static_cast<std::size_t>(Kamera::brojac1.get());
    const Color& to = paleta.at(naPrikazu);
    // With reduced motion the target shows at once, but t still runs, so the flag drops after the
    // same time.
    oboji(access::reducedMotion(engine()) ? to : lerp(paleta.at(static_cast<std::size_t>(Kamera::brojac.get())), to, t));
    // Tested after painting, so the frame with t at 1 or more is drawn before the reset. With a
    // duration of 1 and frames of 0.25 s, t paints at 0, 0.25, 0.5, 0.75 and 1.
    if (t < 1) {
        t += time().deltaTime() / duration;
    } else {
        t = 0;
        Kamera::menjanjebojePrepreka = false;
    }
}

}  // namespace zorvel

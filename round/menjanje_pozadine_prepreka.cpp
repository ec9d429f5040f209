#include "round/menjanje_pozadine_prepreka.hpp"

#include "foundation/accessibility.hpp"
#include "foundation/names.hpp"
#include "platform/core/time.hpp"
#include "platform/render/renderer.hpp"
#include "round/menjanje_pozadine_kamere.hpp"

namespace zorvel {

using namespace platform;

void menjanjePozadinePrepreka::reflect(Reflect<menjanjePozadinePrepreka>& r) {
    r.field("boja", &menjanjePozadinePrepreka::boja)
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

// One step of t per frame for all pieces, so they finish with the background.
void menjanjePozadinePrepreka::update() {
    using Kamera = menjanjePozadineKamere;
    if (!Kamera::menjanjebojePrepreka) return;
    const Color& to = boja.at(static_cast<std::size_t>(Kamera::brojac1.get()));
    const Color c =
        access::reducedMotion(engine()) ? to : lerp(boja.at(static_cast<std::size_t>(Kamera::brojac.get())), to, t);
    for (const auto* list : {&SvePreprekeLevoDesno, &SvePreprekeGore, &SvePreprekeDole, &SvePreprekeOstale})
        for (const Obj& o : *list)
            // A piece removed since, or one that draws nothing, has no colour to take.
            if (GameObject* piece = o.get())
                if (auto* r = piece->get<Renderer>()) r->material().color = c;
    if (t < 1) {
        t += time().deltaTime() / duration;
    } else {
        t = 0;
        Kamera::menjanjebojePrepreka = false;
    }
}

}  // namespace zorvel

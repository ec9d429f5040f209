/*
 * Turns a sound number into a clip name and starts or stops the first source in dugmici that
 * carries it. Both messages are ignored while the shared flag ukljmuz is off.
 */
#include "round/pustanje_zvukova.hpp"

#include "foundation/names.hpp"
#include "foundation/sound_clips.hpp"
#include "foundation/shared_flags.hpp"

namespace zorvel {

using namespace platform;

void PustanjeZvukova::reflect(Reflect<PustanjeZvukova>& r) {
    r.message(msg::PustiZvuk, &PustanjeZvukova::PustiZvuk).message(msg::UgasiZvuk, &PustanjeZvukova::UgasiZvuk);
    r.field("dugmici", &PustanjeZvukova::dugmici);
}

void PustanjeZvukova::start() { keepAcrossLoads(); }

AudioSource* PustanjeZvukova::source(int broj) {
    const std::string_view clip = sound::clipOf(broj);
    // A number without a clip skips the search, so it cannot match a source whose own clip is
    // empty; it ends in the log and null, like a clip that no source carries.
    if (!clip.empty())
        for (auto& source : dugmici)
            if (source && source->clip == clip) return source.operator->();
    log("PustanjeZvukova: no sound number " + std::to_string(broj));
    return nullptr;
}

void PustanjeZvukova::PustiZvuk(int broj) {
    if (!flags::prvascena::ukljmuz) return;
    if (AudioSource* s = source(broj)) s->play();
}

void PustanjeZvukova::UgasiZvuk(int broj) {
    if (!flags::prvascena::ukljmuz) return;
    if (AudioSource* s = source(broj)) s->stop();
}

}  // namespace zorvel

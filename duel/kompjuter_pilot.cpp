/*
 * Asks the seeded Pilot each frame whether to tap and, on a yes, sends the second player's fish
 * the same PokreniRibu a touch would. The flap switches the pull off, so it is switched back on
 * straight after the send.
 */
#include "duel/kompjuter_pilot.hpp"

#include <limits>

#include "duel/kontrola_cpu_ribe_2_igraca.hpp"
#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/random.hpp"

namespace zorvel {

using namespace platform;

void KompjuterPilot::reflect(Reflect<KompjuterPilot>& r) { r.field("taps", &KompjuterPilot::taps); }

void KompjuterPilot::start() {
    // The range starts at 1, so the seed is never zero.
    const auto seed = static_cast<std::uint32_t>(random().range(1, std::numeric_limits<int>::max()));
    pilot_ = std::make_unique<Pilot>(geometry, pace, seed);
}

void KompjuterPilot::update() {
    if (!pilot_ || !pilot_->decide(engine())) return;
    Obj fish = find(names::CPURiba);
    if (!fish) return;
    ++taps;
    send(fish, msg::PokreniRibu);
    if (auto* f = fish->get<KontrolaCPURibe2Igraca>()) f->gravitacija = true;  // the finger is up again
}

}  // namespace zorvel

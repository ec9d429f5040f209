// The obstacle set-up at each wall: how many obstacles the next wall gets and
// how fast the next flight is, by score band.

#include "foundation/names.hpp"
#include "platform/engine/engine.hpp"
#include "round/kontrola_ribe.hpp"
#include "round/obstacle_bands.hpp"

namespace zorvel {

using namespace platform;

namespace {
ObstacleBand chooseBand(int progress, Random& random) {
    ObstacleBand b = obstacleBand(progress);
    if (b.countMax > b.count) b.count = random.range(b.count, b.countMax + 1);
    return b;
}
}  // namespace

void KontrolaRibe::PodesiPreprekeLevo() {
    const ObstacleBand b = chooseBand(progress, random());
    koliko = b.count;
    brzXosa = b.speed;
    if (flags::PocetniDijalog::duel && b.stage) send(find(names::CPURiba), msg::povecajBrzinu, std::string(b.stage));
    send(Prepreke, msg::kolikoPreprekaDesno, b.count);
}

void KontrolaRibe::PodesiPreprekeDesno() {
    const ObstacleBand b = chooseBand(progress, random());
    koliko = b.count;
    brzXosa = -b.speed;
    if (flags::PocetniDijalog::duel && b.stage) send(find(names::CPURiba), msg::povecajBrzinu, std::string(b.stage));
    send(Prepreke, msg::kolikoPreprekaLevo, b.count);
}

}  // namespace zorvel

// Coins and score: a coin in the half ahead after each wall touch, the pickup,
// and the saving of coins and scores at the end of a single-player round.

#include "foundation/coin_balance.hpp"
#include "foundation/names.hpp"
#include "foundation/store_keys.hpp"
#include "platform/engine/engine.hpp"
#include "platform/core/require.hpp"
#include <algorithm>

#include "round/kontrola_ribe.hpp"

namespace zorvel {

using namespace platform;

Sequence KontrolaRibe::placeCoin(float minX, float maxX) {
    co_await Wait{0.3};
    // Checked after the wait, since the round may have ended in those 0.3 s; a coin still in the
    // scene blocks a second one.
    if (find(names::PomocClone) || KrajIgre) co_return;
    const float x = random().range(minX, maxX);
    const float y = random().range(-2.5f, 3.5f);
    Obj coin = instantiate(pomoc, {x, y, 0}, Quat{});
    // Kept for the text, which appears here after the coin itself is destroyed.
    zadnjaPozNovcica = coin->transform().position();
}

Sequence KontrolaRibe::pomocDesnoPrikazi() { return placeCoin(1.5f, 2.5f); }
Sequence KontrolaRibe::pomocLevoPrikazi() { return placeCoin(-2.5f, -1.5f); }
void KontrolaRibe::RasporediPomociDesno() { startSequence(pomocDesnoPrikazi()); }
void KontrolaRibe::RasporediPomociLevo() { startSequence(pomocLevoPrikazi()); }

void KontrolaRibe::onTriggerEnter(const Contact& c) {
    if (c.otherTag() != tags::pomoc || !uzmiNovcic) return;
    // Shut until unistiTekst opens it about 1.2 s later (0.2 + 1.0), so a coin touched again while
    // it fades counts once.
    uzmiNovcic = false;
    need<Animation>(c.other).play("novcicFadeout");
    score += 1;
    startSequence(unistiNovcic());
    playSound(sound::novcic);
}

Sequence KontrolaRibe::unistiNovcic() {
    co_await Wait{0.2};
    if (Obj coin = find(names::PomocClone)) destroy(coin);
    UpaliAnimacijuTekst();
}

void KontrolaRibe::UpaliAnimacijuTekst() {
    instantiate(tekstposleSkupljenogNovcica, zadnjaPozNovcica, transform().rotation());
    startSequence(unistiTekst());
}

Sequence KontrolaRibe::unistiTekst() {
    co_await Wait{1.0};
    if (Obj text = find(names::TekstClone)) destroy(text);
    uzmiNovcic = true;
}

// Has to run once per round, since each call earns score again; Krajigre sees to it by returning
// early when KrajIgre is set.
void KontrolaRibe::PodesiPomociIScore() {
    auto& s = store();
    const std::int32_t best = s.getInt(keys::score);
    s.setInt(keys::trenutniSkor, progress);
    // A tie leaves the best alone: with a best of 12, a 12 is stored only as the current score,
    // while 13 replaces the best and is published if the board is in the scene.
    if (progress > best) {
        s.setInt(keys::score, progress);
        if (Obj board = find(names::GoogleLeaderBord)) send(board, msg::PublishScore, progress);
    }
    CoinBalance(s).earn(score);
}

}  // namespace zorvel

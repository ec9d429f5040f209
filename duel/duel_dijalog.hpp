#pragma once
// Dialog 2, between the games of a duel played to three wins: three stars a
// side, one lit per win; the result of the game just played; before the
// first game, the control that picks the second side's fish. After its first
// second a touch on the blocking panel or a player's area plays the next
// game at once; at three wins it turns into the end screen.
// Back key: leaves the duel. Releases follow the button protocol.

#include <array>
#include <vector>

#include "foundation/shared_flags.hpp"
#include "dialogs/dijalog.hpp"

namespace zorvel {

class DuelDijalog : public dialogs::Dijalog<DuelDijalog>, public flags::DuelDijalog {
public:
    static constexpr const char* kClass = "DuelDijalog";
    static void reflect(platform::Reflect<DuelDijalog>& r);

    // Set with the scene.
    std::vector<platform::Obj> DugmicizaKrajDuela;
    platform::Obj igrac1Dugme, igrac2Dugme;
    platform::Obj progress;
    std::array<platform::Obj, 3> zvezdiceIgrac1;
    std::array<platform::Obj, 3> zvezdiceIgrac2;
    std::vector<platform::Obj> textoviKrajDuela;            // 0 the first player won, 1 the second side
    std::vector<platform::Obj> textoviKrajDuelaTajlandski;  // the same in Thai; 2 and 3 hidden at the end
    std::vector<platform::Obj> textoviuTokuDuela;
    platform::Obj draw1, draw2;
    // The second side's chooser, shown only before a duel's first game.
    platform::Obj izborProtivnika;

    // State.
    bool blokada = false;
    bool pritisakAnimiran = false;  // the last press played the press animation

    void PobednikIgreuDuelu(const std::string& pobednik);
    void PodesiZvezdice();
    void KrajDuelaUpali();

    void onEnable() override;
    void update() override;

protected:
    Keys kljucevi() const override;
    void posleCekanja(const std::string& key) override;
    bool imaNazad() const override { return true; }
    void nazad() override;

private:
    platform::Sequence sacekajzaBlokadau();
    platform::Sequence sacekaj();
    void showStars(const std::array<platform::Obj, 3>& stars, int count);
    void nextGame();
};

// Reads the stored wins as the duel dialogs do: a negative count is none.
struct DuelWins {
    int igrac = 0;
    int cpu = 0;
    // One side has three and the other fewer.
    bool firstPlayerWon() const { return igrac == 3 && cpu <= 2; }
    bool secondSideWon() const { return igrac <= 2 && cpu == 3; }
};
DuelWins readDuelWins(const platform::SettingsStore& store);

}  // namespace zorvel

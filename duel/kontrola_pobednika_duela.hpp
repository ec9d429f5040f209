#pragma once
// Decides each game of a duel: hears both losses, makes the survivor
// untouchable and stops it, compares the death times in whole seconds, adds
// the win to the stored counts, parks the winner at the origin and opens the
// duel dialog with the result.

#include <string>

#include "platform/core/behaviour.hpp"

namespace zorvel {

namespace duel {
// Real time taken to the nearest whole second, halves to the even one.
float wholeSeconds(double realtime);
// A stored win count as it is read: a negative one counts as none.
int readWins(int stored);
// A count plus one game's wins, held at the largest int instead of wrapping.
int addWins(int stored, int won);
}  // namespace duel

class KontrolaPobednikaDuela : public platform::Script<KontrolaPobednikaDuela> {
public:
    static constexpr const char* kClass = "KontrolaPobednikaDuela";
    static void reflect(platform::Reflect<KontrolaPobednikaDuela>& r);

    // Set with the scene: the player's fish and "CPURiba".
    platform::Obj igrac1;
    platform::Obj igrac2;

    bool porukaIzgubioCPU = true;
    bool porukaIzgubioIgrac = true;
    bool uporediRezultate = true;
    int brojPobedaIgrac = 0;
    int brojPobedaCPU = 0;
    float vremePlayer = 0;
    float vremeCPU = 0;
    std::string pobednik;

    void IzgubioCPU();
    void IzgubioIgrac();
    void Podesi();

    void update() override;

private:
    // The side whose fish died: the one on "CPURiba", or the player's.
    enum class Strana { CPU, Igrac };
    // One side's loss as the other's win: the loser's message flag and time,
    // the winner's, and the surviving fish.
    struct Ishod {
        bool& porukaGubitnika;
        float& vremeGubitnika;
        bool& porukaPobednika;
        float& vremePobednika;
        platform::Obj& preziveli;
    };
    Ishod ishod(Strana gubitnik);
    void izgubio(Strana gubitnik);
    platform::Sequence kraj(Strana gubitnik);
    platform::Sequence Podesipoziciju(Strana gubitnik);
    platform::Sequence UpaliDijalog();
    void untouchable(platform::Obj& fish);
    void park(platform::Obj& fish);
};

}  // namespace zorvel

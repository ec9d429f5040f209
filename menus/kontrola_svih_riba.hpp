#pragma once
// The roster "SveRibice": each of its fifty entries shows whether its fish is
// the chosen one, owned, or still to buy.

#include <vector>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class KontrolaSvihRiba : public platform::Script<KontrolaSvihRiba> {
public:
    static constexpr const char* kClass = "KontrolaSvihRiba";
    static void reflect(platform::Reflect<KontrolaSvihRiba>& r);

    int izabranaRibica = 1;
    std::vector<platform::Obj> Ribice;  // entry n−1 for fish n

    void PodesiRibice(int nesto);
    void onEnable() override;
};

// One roster entry: exactly one of its three pictures shows.
class KontrolaPojedinacnihRibica : public platform::Script<KontrolaPojedinacnihRibica> {
public:
    static constexpr const char* kClass = "KontrolaPojedinacnihRibica";
    static void reflect(platform::Reflect<KontrolaPojedinacnihRibica>& r);

    static constexpr int kKupljena = 0, kIzabrana = 1, kNekupljena = 2;
    std::vector<platform::Obj> Deca;  // owned, chosen, not owned

    // A state outside 0 … 2 changes nothing.
    void Podesi(int stanje);
};

}  // namespace zorvel

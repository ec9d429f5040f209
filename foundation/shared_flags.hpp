/*
 * Holds the state that behaviours share across classes, as static inline members, so every source
 * that includes this header sees the same single object for each flag. Each is built with an
 * "Owner.field" text and a starting value. Deriving from a group brings the names into the class
 * but no per-object copy, so two instances of one behaviour read and write the same flags.
 */
#pragma once
// Every process-wide flag, grouped by the class that owns it. Each behaviour
// class derives from its group, so `KontrolaRibe::KrajIgre` names the flag;
// classes not built yet are reached through `flags::Owner::field`.

#include <array>
#include <string>

#include "platform/core/process_flag.hpp"

namespace zorvel::flags {

using platform::ProcessFlag;
using SlotTable = std::array<int, 11>;

struct prvascena {
    static inline ProcessFlag<bool> ukljmuz{"prvascena.ukljmuz", false};
};

struct PocetniDijalog {
    static inline ProcessFlag<bool> duel{"PocetniDijalog.duel", false};
    static inline ProcessFlag<bool> obicnaIgra{"PocetniDijalog.obicnaIgra", false};
};

struct DuelDijalog {
    static inline ProcessFlag<bool> nastaviduel{"DuelDijalog.nastaviduel", false};
};

struct KontrolaRibe {
    static inline ProcessFlag<bool> KrajIgre{"KontrolaRibe.KrajIgre", false};
};

// KontrolaRibe, this group and KontrolaCPURibe each own a separate flag of nearly the same name;
// setting one leaves the others alone. A class derived from both krajIgre groups would have to
// qualify the name, since plain krajIgre would be ambiguous.
struct KontrolaCPURibe2Igraca {
    static inline ProcessFlag<bool> krajIgre{"KontrolaCPURibe2Igraca.krajIgre", false};
};

struct KontrolaCPURibe {
    static inline ProcessFlag<bool> krajIgre{"KontrolaCPURibe.krajIgre", false};
};

struct DestroyEffect {
    static inline ProcessFlag<bool> emituj{"DestroyEffect.emituj", false};
};

struct DestroyEffect1 {
    static inline ProcessFlag<bool> emituj1{"DestroyEffect1.emituj1", false};
};

struct PreprekeLevoDesno {
    static inline ProcessFlag<SlotTable> prepreke{"PreprekeLevoDesno.prepreke", SlotTable{}};
    // This order and the two below are permutations of 0 … 10: the first seven slots shuffle 0 … 6
    // and the last four hold their own index. Keep each number exactly once when changing one.
    // Here slot 1 gives 6 and slot 4 gives 1.
    static inline ProcessFlag<SlotTable> nizindekasaDesno{"PreprekeLevoDesno.nizindekasaDesno",
                                                          SlotTable{0, 6, 2, 5, 1, 3, 4, 7, 8, 9, 10}};
    static inline ProcessFlag<SlotTable> nizindekasaLevo{"PreprekeLevoDesno.nizindekasaLevo",
                                                         SlotTable{5, 0, 4, 2, 6, 1, 3, 7, 8, 9, 10}};
    static inline ProcessFlag<SlotTable> nizindekasaDuel{"PreprekeLevoDesno.nizindekasaDuel",
                                                         SlotTable{3, 1, 2, 0, 6, 5, 4, 7, 8, 9, 10}};
    static inline ProcessFlag<int> prviIndeks{"PreprekeLevoDesno.prviIndeks", 0};
};

struct menjanjePozadineKamere {
    static inline ProcessFlag<int> brojac{"menjanjePozadineKamere.brojac", 0};
    static inline ProcessFlag<int> brojac1{"menjanjePozadineKamere.brojac1", 1};
    static inline ProcessFlag<bool> menjanjebojePrepreka{"menjanjePozadineKamere.menjanjebojePrepreka", false};
};

struct komunikacija {
    static inline ProcessFlag<bool> prikazanChartBoost{"komunikacija.prikazanChartBoost", false};
    // Starts true, unlike the other bool flags here.
    static inline ProcessFlag<bool> logujse{"komunikacija.logujse", true};
    static inline ProcessFlag<float> vremePrikazaReklame{"komunikacija.vremePrikazaReklame", -60.0f};
    static inline ProcessFlag<bool> adMobTestDeviceActive{"komunikacija.adMobTestDeviceActive", false};
    static inline ProcessFlag<std::string> adMobTestDevice{"komunikacija.adMobTestDevice", std::string()};
};

struct ascpectTest {
    static inline ProcessFlag<bool> iphoneX{"ascpectTest.iphoneX", false};
};

}  // namespace zorvel::flags

#pragma once
// Every message of the game, declared once with the type of its argument.
// Senders and handlers both take these tokens, so a misspelt name or a wrong
// argument type is a compile error.

#include <string>

#include "platform/core/message.hpp"

namespace zorvel::msg {

using platform::Message;
using None = Message<void>;
using Int = Message<int>;
using Text = Message<std::string>;

// Dialogs.
inline constexpr Int KojiDijalog{"KojiDijalog"};
inline constexpr None UgasiSveDijaloge{"UgasiSveDijaloge"};
// The player's fish.
inline constexpr None PodesiIzaRibe{"PodesiIzaRibe"};
inline constexpr None PodesiPrviPut{"PodesiPrviPut"};
inline constexpr None PokreniIgraca{"PokreniIgraca"};
// The fish on "CPURiba".
inline constexpr None PokreniRibu{"PokreniRibu"};
inline constexpr Text povecajBrzinu{"povecajBrzinu"};
inline constexpr None PodesiIzaRibeIgrac2{"PodesiIzaRibeIgrac2"};
inline constexpr Int PreprekeAktivne{"PreprekeAktivne"};
// Duel outcome and dialogs.
inline constexpr None IzgubioIgrac{"IzgubioIgrac"};
inline constexpr None IzgubioCPU{"IzgubioCPU"};
inline constexpr Text PobednikIgreuDuelu{"PobednikIgreuDuelu"};
// Fish selection.
inline constexpr None IzaberiRibicu{"IzaberiRibicu"};
inline constexpr None UpaliSmrt{"UpaliSmrt"};
inline constexpr Int PodesiRibice{"PodesiRibice"};
inline constexpr Int Podesi{"Podesi"};
// Coin shop.
inline constexpr None PodesiEkrane{"PodesiEkrane"};
// Colour themes and obstacles.
inline constexpr Int PromeniBojuPozadine{"PromeniBojuPozadine"};
inline constexpr Int kolikoPreprekaDesno{"kolikoPreprekaDesno"};
inline constexpr Int kolikoPreprekaLevo{"kolikoPreprekaLevo"};
// Language texts.
inline constexpr None PromeniJezikeSve{"PromeniJezikeSve"};
// Host bridge and banner.
inline constexpr None PrikaziBaner{"PrikaziBaner"};
inline constexpr None SkloniBaner{"SkloniBaner"};
inline constexpr None UpaliObicneReklame{"UpaliObicneReklame"};
// The back key over a full-screen host ad: the bridge asks the host to close it.
inline constexpr None SkloniChartboost{"SkloniChartboost"};
// Leaderboard.
inline constexpr None LogujSenaLeaderBord{"LogujSenaLeaderBord"};
inline constexpr Int PublishScore{"PublishScore"};
inline constexpr None ShowLeaderBoard{"ShowLeaderBoard"};
// Sound player.
inline constexpr Int PustiZvuk{"PustiZvuk"};
inline constexpr Int UgasiZvuk{"UgasiZvuk"};
// Scene utilities.
inline constexpr None Unisti{"Unisti"};

// The host activity's callbacks to "Komunikacija" are in foundation/host_protocol.hpp.

}  // namespace zorvel::msg

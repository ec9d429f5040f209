#pragma once
// The host activity's protocol, every name once: the methods the game calls
// on the activity and the callbacks the activity makes to "Komunikacija".
// The names are the activity's own: the phone's host and the recordings rely
// on them, so they never change. Both ends use these constants: the bridge
// and the coin shop call the methods, the bridge answers the callbacks, the
// callback gate admits exactly kCallbacks, and the desktop stand-in is
// driven by a table built from them (app/desktop_host_protocol.cpp).

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/message.hpp"
#include "platform/services/host_method.hpp"

namespace zorvel::host {

using platform::HostMethod;
using Callback = platform::Message<std::string>;  // one text each

// Game to host; every call passes one text.
inline constexpr HostMethod PokrenutKorvo{"PokrenutKorvo"};
inline constexpr HostMethod PrikaziReklame{"PrikaziReklame"};
inline constexpr HostMethod SkloniChartboost{"SkloniChartboost"};
inline constexpr HostMethod PustiVideoReklame{"PustiVideoReklame"};
inline constexpr HostMethod lajkovao{"lajkovao"};
inline constexpr HostMethod twitowao{"twitowao"};
inline constexpr HostMethod SherujNaFace{"SherujNaFace"};
inline constexpr HostMethod SherujNaVK{"SherujNaVK"};
inline constexpr HostMethod lajkovaoVK{"lajkovaoVK"};

inline constexpr std::array kMethods = {
    PokrenutKorvo, PrikaziReklame, SkloniChartboost, PustiVideoReklame, lajkovao,
    twitowao,      SherujNaFace,   SherujNaVK,       lajkovaoVK,
};

// Host to game, on "Komunikacija".
inline constexpr Callback ChartboostPrikazan{"ChartboostPrikazan"};
inline constexpr Callback ChartboostSklonjen{"ChartboostSklonjen"};
inline constexpr Callback PrikazanaInterstitialReklama{"PrikazanaInterstitialReklama"};
inline constexpr Callback OdgledaoVideoReklame{"OdgledaoVideoReklame"};
inline constexpr Callback UgasiZvukZaVideoReklame{"UgasiZvukZaVideoReklame"};
inline constexpr Callback UpaliZvukZaVideoReklame{"UpaliZvukZaVideoReklame"};
inline constexpr Callback SherovaoNaVK{"SherovaoNaVK"};
inline constexpr Callback PodesiAdMobTestDevice{"PodesiAdMobTestDevice"};

inline constexpr std::array kCallbacks = {
    ChartboostPrikazan,      ChartboostSklonjen,      PrikazanaInterstitialReklama, OdgledaoVideoReklame,
    UgasiZvukZaVideoReklame, UpaliZvukZaVideoReklame, SherovaoNaVK,                 PodesiAdMobTestDevice,
};

namespace detail {
template <class A, class Name>
constexpr bool distinct(const A& all, Name name) {
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (name(all[i]) == name(all[j])) return false;
    return true;
}
}  // namespace detail
static_assert(detail::distinct(kMethods, [](HostMethod m) { return m.name(); }), "a host method is listed twice");
static_assert(detail::distinct(kCallbacks, [](Callback c) { return c.name; }), "a host callback is listed twice");

inline std::vector<std::string_view> callbackNames() {
    std::vector<std::string_view> names;
    for (const Callback& c : kCallbacks) names.push_back(c.name);
    return names;
}

}  // namespace zorvel::host

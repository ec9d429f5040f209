#pragma once
// The callbacks the host activity may make to "Komunikacija", and nothing else.

#include <array>
#include <string_view>
#include <vector>

#include "foundation/messages.hpp"

namespace zorvel {

inline constexpr std::array kHostCallbacks = {
    msg::host::ChartboostPrikazan,        msg::host::ChartboostSklonjen,      msg::host::PrikazanaInterstitialReklama,
    msg::host::OdgledaoVideoReklame,      msg::host::UgasiZvukZaVideoReklame, msg::host::UpaliZvukZaVideoReklame,
    msg::host::SherovaoNaVK,              msg::host::PodesiAdMobTestDevice,
};

inline std::vector<std::string_view> hostCallbackNames() {
    std::vector<std::string_view> names;
    for (auto& m : kHostCallbacks) names.push_back(m.name);
    return names;
}

}  // namespace zorvel

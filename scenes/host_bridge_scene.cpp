// "Komunikacija" in the first scene: the host bridge and its banner holder.

#include "foundation/names.hpp"
#include "scenes/first_scene_parts.hpp"
#include "scenes/scene_kit.hpp"
#include "services/ad_mob_regular_banner.hpp"
#include "services/komunikacija.hpp"

namespace scenes {

zorvel::komunikacija& buildHostBridge(platform::Engine& e) {
    auto& o = kit::place(e, std::string(zorvel::names::Komunikacija), {});
    auto& bridge = o.add<zorvel::komunikacija>();
    o.add<zorvel::AdMobRegularBanner>();
    return bridge;
}

}  // namespace scenes

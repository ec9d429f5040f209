/*
 * Registers the callbacks the host may call and places the leaderboard and crash report objects,
 * each at the origin with one component.
 */
#include "scenes/services_scene.hpp"

#include "foundation/configuration.hpp"
#include "foundation/host_protocol.hpp"
#include "foundation/names.hpp"
#include "platform/engine/host_callbacks.hpp"
#include "platform/services/app_services.hpp"
#include "scenes/scene_kit.hpp"
#include "services/gplay_skripta.hpp"
#include "services/izvestaj_o_padu.hpp"

namespace scenes {

using namespace zorvel;

void addServiceObjects(platform::Engine& e) {
    // The host reaches the bridge through these callbacks only.
    e.hostCallbacks().accept(names::Komunikacija, host::callbackNames());
    // The leaderboard's id is read from the app's configuration and passed in as the component is
    // made.
    kit::place(e, std::string(names::GoogleLeaderBord), {}).add<GPlaySkripta>(e.app().configuration().get(config::leaderboardId));
    kit::place(e, "IzvestajOPadu", {}).add<IzvestajOPadu>();
}

}  // namespace scenes

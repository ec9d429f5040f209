/*
 * When the dependency check fails, no default instance is created; the status text is logged as an
 * error and start() does not retry.
 */
#include "services/izvestaj_o_padu.hpp"

#include "platform/engine/engine.hpp"
#include "platform/core/log.hpp"

namespace zorvel {

void IzvestajOPadu::start() {
    auto& app = *engine().clients().crashes;
    const platform::DependencyStatus status = app.checkDependencies();
    if (status.available)
        app.createDefaultInstance();
    else
        engine().log().error("Could not resolve all app service dependencies: " + status.text);
}

}  // namespace zorvel

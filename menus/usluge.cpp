/*
 * Thin calls from the menus to the engine's app services; links are looked up in the configuration
 * by their enum value, and no state is kept here.
 */
#include "menus/usluge.hpp"

#include "foundation/configuration.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/app_services.hpp"

namespace zorvel::menus {

namespace {

const platform::Setting& settingOf(Link which) {
    switch (which) {
        case Link::PrivacyPolicy: return config::privacyPolicyLink;
        case Link::DeveloperPage: return config::developerPageLink;
        // Leaves the switch for the return below, which also gives any value outside the enum a
        // setting.
        case Link::StorePage: break;
    }
    return config::storePageLink;
}

}  // namespace

std::string configuredLink(platform::Engine& e, Link which) { return e.app().configuration().get(settingOf(which)); }

void openLink(platform::Engine& e, Link which) { e.app().openLink(configuredLink(e, which)); }

std::string cacheFolder(platform::Engine& e) { return e.app().cacheFolder(); }

void shareFile(platform::Engine& e, const std::string& path, std::string_view subject, std::string_view text) {
    // The service takes the path last, after the two texts.
    e.app().share(std::string(subject), std::string(text), path);
}

void quitApp(platform::Engine& e) { e.app().quit(); }

}  // namespace zorvel::menus

#pragma once
// What the menus ask of the app's services: the configured links, opened in
// the browser (only http and https), the share sheet, the cache folder and
// quitting.

#include <string>
#include <string_view>

namespace platform {
class Engine;
}

namespace zorvel::menus {

enum class Link { PrivacyPolicy, DeveloperPage, StorePage };

// The configured link, or "" when none is set.
std::string configuredLink(platform::Engine& e, Link which);
// Opens the configured link in the browser; only http and https links are opened.
void openLink(platform::Engine& e, Link which);
// The app's temporary cache folder.
std::string cacheFolder(platform::Engine& e);
// Offers the picture to the device's share targets with a text.
void shareFile(platform::Engine& e, const std::string& path, std::string_view subject, std::string_view text);
void quitApp(platform::Engine& e);

}  // namespace zorvel::menus

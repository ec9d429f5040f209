#pragma once
// The build's desktop files, each made by one task of zorvel_desktop_files.

#include <array>
#include <string>

namespace desktop {

inline constexpr std::array<int, 5> kIconSizes{48, 64, 128, 256, 512};

// OUT/<size>x<size>/apps/<appId>.png and OUT/scalable/apps/<appId>.svg.
int writeIcons(const std::string& outDir, const std::string& appId);
// A template with @APP_ID@, @VERSION@ and a translated-lines marker filled
// from the language assets (the tutorial's tagline): the desktop entry or
// the AppStream metainfo.
int writeDesktopEntry(const std::string& templ, const std::string& assetDir, const std::string& out,
                      const std::string& appId, const std::string& version);
int writeMetainfo(const std::string& templ, const std::string& assetDir, const std::string& out,
                  const std::string& appId, const std::string& version);
// The manual page, section 6, from the text `zorvel --help` prints.
int writeManPage(const std::string& out, const std::string& version);

}  // namespace desktop

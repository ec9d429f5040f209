// zorvel_desktop_files: what an installed game shows its desktop (icons, the
// desktop entry, the AppStream metainfo, the manual page), made at build time
// from the game's own art and texts.
#include <iostream>
#include <string>

#include "tools/desktop/tasks.hpp"

int main(int argc, char** argv) {
    const std::string usage =
        "usage: zorvel_desktop_files icons OUTDIR APPID\n"
        "       zorvel_desktop_files desktop|metainfo TEMPLATE ASSETDIR OUT APPID VERSION\n"
        "       zorvel_desktop_files man OUT VERSION\n";
    const std::string task = argc > 1 ? argv[1] : "";
    if (task == "icons" && argc == 4) return desktop::writeIcons(argv[2], argv[3]);
    if (task == "desktop" && argc == 7) return desktop::writeDesktopEntry(argv[2], argv[3], argv[4], argv[5], argv[6]);
    if (task == "metainfo" && argc == 7) return desktop::writeMetainfo(argv[2], argv[3], argv[4], argv[5], argv[6]);
    if (task == "man" && argc == 4) return desktop::writeManPage(argv[2], argv[3]);
    std::cerr << usage;
    return 2;
}

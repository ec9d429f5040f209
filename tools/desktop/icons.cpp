// The icon theme's files: PNGs at the sizes desktops ask for and a scalable
// SVG, all from the game's own icon shapes.
#include "tools/desktop/tasks.hpp"

#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <iostream>

#include "platform/sdl/shape_picture.hpp"
#include "scenes/art/app_icon.hpp"
#include "tools/desktop/svg_writer.hpp"

namespace desktop {

namespace fs = std::filesystem;

// Follows the icon theme layout: size 48 would go to OUTDIR/48x48/apps/APPID.png. The first
// failure ends the run with 1, and files written before it stay.
int writeIcons(const std::string& outDir, const std::string& appId) {
    const auto shapes = scenes::art::appIcon();
    for (int size : kIconSizes) {
        const fs::path dir = fs::path(outDir) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        fs::create_directories(dir);
        SDL_Surface* picture = platform::drawShapePicture(shapes, size);
        if (!picture) {
            std::cerr << "desktop: cannot draw the " << size << " px icon: " << SDL_GetError() << '\n';
            return 1;
        }
        const std::string file = (dir / (appId + ".png")).string();
        // Four bytes per pixel. The pitch is passed on because a surface's rows may be longer than
        // size * 4 bytes.
        const int ok = stbi_write_png(file.c_str(), size, size, 4, picture->pixels, picture->pitch);
        // Freed before the result is looked at, so the failure path does not leak the surface.
        SDL_FreeSurface(picture);
        if (!ok) {
            std::cerr << "desktop: cannot write " << file << '\n';
            return 1;
        }
    }
    const fs::path dir = fs::path(outDir) / "scalable" / "apps";
    fs::create_directories(dir);
    std::ofstream svg(dir / (appId + ".svg"));
    // 256 is only the nominal size and the coordinate range; the drawing scales from there.
    svg << toSvg(shapes, 256);
    if (!svg.flush()) {
        std::cerr << "desktop: cannot write the scalable icon\n";
        return 1;
    }
    return 0;
}

}  // namespace desktop

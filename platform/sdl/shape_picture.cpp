#include "platform/sdl/shape_picture.hpp"

#include <algorithm>

#include "platform/sdl/shape_mesh.hpp"

namespace platform {

SDL_Surface* drawShapePicture(const std::vector<Shape>& shapes, int size) {
    if (size <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // The software renderer needs no display: icons are made before any window.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // Clear to the backmost shape's colour, fully transparent, so the soft
    // fringe of its outline fades to that colour rather than to black.
    const Color back = shapes.empty() ? Color{0, 0, 0, 0} : shapes.front().color;
    auto byte = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, byte(back.r), byte(back.g), byte(back.b), 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const float px = static_cast<float>(size);
    const Affine2 toPixels{px, 0, 0, -px, 0, px};
    ShapeMesh mesh;
    for (const Shape& s : shapes) mesh.add(s, toPixels, Color{});
    if (!mesh.empty())
        SDL_RenderGeometry(renderer, nullptr, mesh.vertices().data(), static_cast<int>(mesh.vertices().size()),
                           mesh.indices().data(), static_cast<int>(mesh.indices().size()));
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    return surface;
}

}  // namespace platform

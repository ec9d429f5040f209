#pragma once
// Text drawn without a window: SDL's software renderer onto an ARGB surface,
// a text renderer on it, and an engine whose camera, at z -10, sees 10 world
// units from top to bottom. The screen size is the user's to set.

#include <SDL.h>

#include <memory>

#include "platform/core/log.hpp"
#include "platform/engine/engine.hpp"
#include "platform/render/camera.hpp"
#include "platform/sdl/text_renderer.hpp"
#include "platform/store/settings_store.hpp"

namespace testing_game {

struct SoftwareTextTarget {
    SoftwareTextTarget(int surfaceWidth, int surfaceHeight) {
        log.setEcho(false);
        surface = SDL_CreateRGBSurfaceWithFormat(0, surfaceWidth, surfaceHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        sdl = SDL_CreateSoftwareRenderer(surface);
        text = std::make_unique<platform::TextRenderer>(sdl, log);
        platform::GameObject& c = engine.create("Camera");
        c.transform().setPosition({0, 0, -10});
        cam = &c.add<platform::Camera>();
        cam->orthographicSize = 5;
    }
    ~SoftwareTextTarget() {
        text.reset();
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(surface);
    }
    SoftwareTextTarget(const SoftwareTextTarget&) = delete;
    SoftwareTextTarget& operator=(const SoftwareTextTarget&) = delete;

    platform::MemoryStore store;
    platform::Log log;
    platform::Engine engine{{&store, &log}};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<platform::TextRenderer> text;
    platform::Camera* cam = nullptr;
};

}  // namespace testing_game

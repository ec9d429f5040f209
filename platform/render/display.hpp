#pragma once
// What draws a frame: a window, an offscreen target, or nothing (headless).

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class Engine;

struct RgbImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel
};

// Encodes the image as PNG; false if the file could not be written.
bool writePng(const std::string& path, const RgbImage& image);
// For a file the game owns: written beside `path` and renamed into place, never through a link.
bool writeOwnedPng(const std::string& path, const RgbImage& image);

class Display {
public:
    virtual ~Display() = default;
    // Draws every camera's view of the live scene.
    virtual void draw(Engine& engine) = 0;
    // The last drawn frame as 24-bit RGB (empty if nothing was drawn).
    virtual RgbImage capture() = 0;
    // Asks for a drawing surface of w x h pixels (a window may get another
    // size from its desktop); the engine's screen follows at the next draw.
    virtual void requestSize(int /*w*/, int /*h*/) {}
};

}  // namespace platform

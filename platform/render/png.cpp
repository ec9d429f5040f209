/*
 * Encodes an RgbImage as PNG, either straight to a path or into memory first and then on to
 * writeOwnedFile. Both ways refuse an empty size or too short a pixel buffer before the encoder
 * reads it.
 */
#include <stb_image_write.h>

#include "platform/core/owned_file.hpp"
#include "platform/render/display.hpp"

namespace platform {

bool writePng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    // Widened before multiplying, so a large size does not overflow int; 4 x 2 pixels need 24
    // bytes.
    if (image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) return false;
    return stbi_write_png(path.c_str(), image.width, image.height, 3, image.pixels.data(), image.width * 3) != 0;
}

bool writeOwnedPng(const std::string& path, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0) return false;
    if (image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 3) return false;
    std::string bytes;
    auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    // The encoder hands its output to append, so a failed encoding returns before the path is
    // touched.
    if (stbi_write_png_to_func(append, &bytes, image.width, image.height, 3, image.pixels.data(), image.width * 3) == 0)
        return false;
    return writeOwnedFile(path, bytes);
}

}  // namespace platform

/*
 * Saves and loads PNG pictures as tightly packed RGBA bytes through SDL surfaces; both functions
 * return an empty string on success and the error text otherwise.
 */
#include "engine/render/png_file.h"

#include <algorithm>

#include <SDL2/SDL_image.h>

#include "engine/render/sdl_handles.h"

namespace engine::render {

std::string WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<unsigned char>& rgba) {
    // The factors are widened before multiplying, so a large size can't overflow int. A 2 by 3
    // picture needs 24 bytes.
    if (width < 1 || height < 1 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return "the pixels do not match the size";
    }
    // SDL reads the pixels in place; the surface never writes to them.
    SdlSurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), width, height,
                                           32, width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) {
        return SDL_GetError();
    }
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
        return IMG_GetError();
    }
    return {};
}

std::string ReadPng(const std::filesystem::path& path, PngImage& image) {
    SdlSurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) {
        return IMG_GetError();
    }
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return SDL_GetError();
    }
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<unsigned char> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    // A surface may pad its rows, so each is copied from pitch to rowBytes: with 3 pixels and a
    // pitch of 16, row 2 is read at byte 32 and stored at 24.
    for (int row = 0; row < rgba->h; ++row) {
        std::copy_n(source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row);
    }
    // Assigned only here, so a failed read leaves the caller's image as it was.
    image = {rgba->w, rgba->h, std::move(pixels)};
    return {};
}

}  // namespace engine::render

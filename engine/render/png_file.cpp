/*
 * Saves tightly packed RGBA pixels as a PNG by wrapping the caller's buffer in an SDL surface and
 * handing that to SDL_image, with failures returned as text.
 */
#include "engine/render/png_file.h"

#include <SDL2/SDL_image.h>

#include "engine/render/sdl_handles.h"

namespace engine::render {

std::string WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<unsigned char>& rgba) {
    // The size test keeps SDL from reading past the buffer: a 2 by 3 image needs exactly 24 bytes.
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

}  // namespace engine::render

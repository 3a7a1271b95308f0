#pragma once

#include <memory>

#include <SDL2/SDL.h>

// Owning handles for SDL objects; only the renderer's sources include this.
namespace engine::render {

struct SdlWindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct SdlGlContextDeleter {
    void operator()(SDL_GLContext context) const { SDL_GL_DeleteContext(context); }
};

using SdlWindowPtr = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using SdlSurfacePtr = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;
using SdlGlContextPtr = std::unique_ptr<void, SdlGlContextDeleter>;

// Holds one reference to SDL's video subsystem; SDL counts them.
class SdlVideo {
public:
    SdlVideo() : ok_(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~SdlVideo() {
        if (ok_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
    bool Ok() const { return ok_; }

private:
    bool ok_;
};

}  // namespace engine::render

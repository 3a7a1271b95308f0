/*
 * Validates the description of an off-screen target and tracks whether it is in use, without
 * touching the GPU. Create and Release flip one flag and raise a version at each real change, so a
 * reader that remembers the last version notices even a release followed at once by a new create.
 */
#include "engine/graphics/render_texture.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"

namespace engine {

RenderTexture::RenderTexture(int width, int height, int depthBits, std::string name) {
    // The name is set before the checks so that the error line can carry it.
    SetName(std::move(name));
    const bool sizeOk = width >= 1 && width <= kMaxSize && height >= 1 && height <= kMaxSize;
    const bool depthOk = depthBits == 0 || depthBits == 16 || depthBits == 24 || depthBits == 32;
    if (!sizeOk || !depthOk) {
        OwningRuntime().Log().Error(fmt::format(
            "Render texture \"{}\": {} x {} with {} depth bits refused; sizes lie in [1, {}], "
            "depth is 0, 16, 24 or 32",
            Name(), width, height, depthBits, kMaxSize));
        return;
    }
    width_ = width;
    height_ = height;
    depthBits_ = depthBits;
}

void RenderTexture::SetAntiAliasing(int samples) {
    if (samples != 1 && samples != 2 && samples != 4 && samples != 8) {
        OwningRuntime().Log().Error(
            fmt::format("Render texture \"{}\": {} anti-aliasing samples refused, use 1, 2, 4 or 8",
                        Name(), samples));
        return;
    }
    antiAliasing_ = samples;
}

void RenderTexture::Create() {
    // A repeated call leaves the version alone: Create, Create, Release raises it by 2, not 3.
    if (!created_) {
        created_ = true;
        ++version_;
    }
}

void RenderTexture::Release() {
    if (created_) {
        created_ = false;
        ++version_;
    }
}

}  // namespace engine

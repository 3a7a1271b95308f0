#include "engine/graphics/sprite.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<unsigned char> rgba) {
    SetName(std::move(name));
    const bool fits = width > 0 && height > 0 && width <= 4096 && height <= 4096 &&
                      rgba.size() == static_cast<std::size_t>(width) * height * 4;
    if (!fits) {
        OwningRuntime().Log().Error(
            fmt::format("Sprite \"{}\": {} bytes do not make a {} x {} RGBA image", Name(),
                        rgba.size(), width, height));
        return;
    }
    width_ = width;
    height_ = height;
    rgba_ = std::move(rgba);
}

}  // namespace engine

/*
 * Takes over a pixel buffer after checking it against the stated size, then checks the border
 * against that size. The pixels are stored before the border is looked at, so a bad border costs
 * only the border.
 */
#include "engine/graphics/sprite.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"

namespace engine {

Sprite::Sprite(std::string name, int width, int height, std::vector<unsigned char> rgba,
               SpriteBorder border) {
    SetName(std::move(name));
    // The tests run left to right, so a negative size never reaches the cast. The product is
    // computed in size_t; a 2 x 2 image needs exactly 16 bytes.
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
    // Compared one side at a time, so that huge insets cannot overflow a sum.
    const auto insetsFit = [](int first, int second, int length) {
        // With length 10, insets 6 and 4 fit because 4 <= 10 - 6, while 6 and 5 do not. Insets
        // that meet and leave no middle are accepted.
        return first >= 0 && second >= 0 && first <= length && second <= length - first;
    };
    const bool borderFits =
        insetsFit(border.left, border.right, width) && insetsFit(border.bottom, border.top, height);
    if (!borderFits) {
        OwningRuntime().Log().Error(fmt::format(
            "Sprite \"{}\": border {} {} {} {} (left, bottom, right, top) does not fit a {} x {} "
            "image; drawn without one",
            Name(), border.left, border.bottom, border.right, border.top, width, height));
        return;
    }
    border_ = border;
}

}  // namespace engine

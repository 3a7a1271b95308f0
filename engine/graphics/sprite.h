#pragma once

#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

// The insets of a sprite's frame, in pixels from each edge: what a sliced image keeps at its
// own size (the corners) while the rest stretches.
struct SpriteBorder {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;

    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// A small image the game makes itself, registered in Resources under the name a UI image refers
// to. 8-bit RGBA pixels, top row first. It does not change once made, so a renderer may keep
// what it uploaded.
class Sprite : public Asset {
public:
    // Pixels that do not match the size are refused with an error line and leave an empty sprite.
    // A border that is negative or wider than the image is refused with an error line and leaves
    // none.
    Sprite(std::string name, int width, int height, std::vector<unsigned char> rgba,
           SpriteBorder border = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<unsigned char>& Pixels() const { return rgba_; }
    bool Empty() const { return rgba_.empty(); }
    const SpriteBorder& Border() const { return border_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
    SpriteBorder border_;
};

}  // namespace engine

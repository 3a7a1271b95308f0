#pragma once

#include <string>
#include <vector>

#include "engine/core/resources.h"

namespace engine {

// A small image the game makes itself, registered in Resources under the name a UI image refers
// to. 8-bit RGBA pixels, top row first.
class Sprite : public Asset {
public:
    // Pixels that do not match the size are refused with an error line and leave an empty sprite.
    Sprite(std::string name, int width, int height, std::vector<unsigned char> rgba);

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<unsigned char>& Pixels() const { return rgba_; }
    bool Empty() const { return rgba_.empty(); }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<unsigned char> rgba_;
};

}  // namespace engine

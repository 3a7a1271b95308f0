#pragma once

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Image;

// What the geometry needs of an image's sprite: its size and its border insets (left, bottom,
// right, top), in pixels.
struct SpriteFrame {
    glm::vec2 size{0.0f};
    glm::vec4 border{0.0f};
};

// One quad of an image: a rectangle in the graphic's own space and the part of the sprite it
// shows, as fractions of the sprite with (0, 0) at its lower-left corner.
struct ImageQuad {
    Rect rect;
    glm::vec2 uvMin{0.0f};
    glm::vec2 uvMax{1.0f};
};
using ImageQuads = std::array<ImageQuad, 9>;

// The quads that draw `image` over `rect` with the sprite `frame` (null: no sprite), following
// the image's type (see ImageType): one for a simple image, up to nine for a sliced one (slices
// of no area left out), none for a filled image at 0. Returns how many were written to `out`.
int BuildImageQuads(const Image& image, const Rect& rect, const SpriteFrame* frame,
                    ImageQuads& out);

}  // namespace engine::ui

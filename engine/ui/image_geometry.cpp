/*
 * Turns an image's rectangle into quads with matching sprite coordinates, written from the front
 * of out; the returned count says how many were written. BuildImageQuads picks the way by image
 * type, and a sliced image without a usable frame and border falls through to the single full
 * quad.
 */
#include "engine/ui/image_geometry.h"

#include "engine/ui/graphic.h"

namespace engine::ui {

namespace {

// The factor that shrinks two borders so that they fit a length, 1 when they fit already.
float FitBorders(float length, float first, float second) {
    const float both = first + second;
    // Borders of 20 and 40 on a length of 30 give 0.5, so they become 10 and 20 and meet.
    return both > length && both > 0.0f ? length / both : 1.0f;
}

int Sliced(const Rect& rect, const SpriteFrame& frame, ImageQuads& out) {
    if (!(rect.size.x > 0.0f) || !(rect.size.y > 0.0f)) {
        return 0;
    }
    const glm::vec4 border = frame.border;
    const float sx = FitBorders(rect.size.x, border.x, border.z);
    const float sy = FitBorders(rect.size.y, border.y, border.w);
    const glm::vec2 min = rect.min;
    const glm::vec2 max = rect.Max();
    const float xs[4] = {min.x, min.x + border.x * sx, max.x - border.z * sx, max.x};
    const float ys[4] = {min.y, min.y + border.y * sy, max.y - border.w * sy, max.y};
    // Sprite coordinates use the unshrunk border, so a squeezed corner still shows its whole part
    // of the sprite.
    const float us[4] = {0.0f, border.x / frame.size.x, 1.0f - border.z / frame.size.x, 1.0f};
    const float vs[4] = {0.0f, border.y / frame.size.y, 1.0f - border.w / frame.size.y, 1.0f};
    int count = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Cells without area are left out, such as the side of a zero border, so the count can
            // be below nine.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            out[count++] = {
                {{xs[column], ys[row]}, {xs[column + 1] - xs[column], ys[row + 1] - ys[row]}},
                {us[column], vs[row]},
                {us[column + 1], vs[row + 1]}};
        }
    }
    return count;
}

int Filled(const Image& image, const Rect& rect, ImageQuads& out) {
    const float amount = image.FillAmount();
    if (amount <= 0.0f) {
        return 0;
    }
    ImageQuad quad{rect, {0.0f, 0.0f}, {1.0f, 1.0f}};
    const int axis = image.GetFillMethod() == FillMethod::Horizontal ? 0 : 1;
    // The minimum corner stays put: at 0.25 a 200-unit width becomes 50 and shows the first
    // quarter of the sprite.
    quad.rect.size[axis] *= amount;
    quad.uvMax[axis] = amount;
    out[0] = quad;
    return 1;
}

}  // namespace

int BuildImageQuads(const Image& image, const Rect& rect, const SpriteFrame* frame,
                    ImageQuads& out) {
    switch (image.Type()) {
        case ImageType::Sliced:
            if (frame != nullptr && frame->size.x > 0.0f && frame->size.y > 0.0f &&
                frame->border != glm::vec4(0.0f)) {
                return Sliced(rect, *frame, out);
            }
            break;
        case ImageType::Filled:
            return Filled(image, rect, out);
        case ImageType::Simple:
            break;
    }
    out[0] = {rect, {0.0f, 0.0f}, {1.0f, 1.0f}};
    return 1;
}

}  // namespace engine::ui

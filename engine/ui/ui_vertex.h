#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/color.h"

namespace engine::ui {

struct ImageQuad;

// One vertex of a graphic's triangle stream, in the graphic's own space. `uv` counts from the
// lower-left corner of the texture; `texture` is the renderer's name for what the vertex
// samples, carried along unchanged by mesh modifiers.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    Color color;
    unsigned texture = 0;

    friend bool operator==(const UiVertex&, const UiVertex&) = default;
};

// A graphic's triangles as drawn: six vertices per quad, in the corner order kQuadCorners.
using UiVertexStream = std::vector<UiVertex>;

// The corners of a quad numbered lower-left 0, lower-right 1, upper-right 2, upper-left 3, in the
// order its two triangles take them.
inline constexpr std::array<int, 6> kQuadCorners = {0, 1, 2, 0, 2, 3};

// Appends the six vertices of `quad`, tinted by `color`.
void AppendQuad(UiVertexStream& stream, const ImageQuad& quad, Color color, unsigned texture);

}  // namespace engine::ui

#include "engine/ui/ui_vertex.h"

#include "engine/ui/image_geometry.h"

namespace engine::ui {

void AppendQuad(UiVertexStream& stream, const ImageQuad& quad, Color color, unsigned texture) {
    const glm::vec2 min = quad.rect.min;
    const glm::vec2 max = quad.rect.Max();
    const std::array<UiVertex, 4> corners = {
        UiVertex{min, quad.uvMin, color, texture},
        UiVertex{{max.x, min.y}, {quad.uvMax.x, quad.uvMin.y}, color, texture},
        UiVertex{max, quad.uvMax, color, texture},
        UiVertex{{min.x, max.y}, {quad.uvMin.x, quad.uvMax.y}, color, texture}};
    for (const int corner : kQuadCorners) {
        stream.push_back(corners[static_cast<std::size_t>(corner)]);
    }
}

}  // namespace engine::ui

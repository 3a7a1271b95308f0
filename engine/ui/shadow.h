#pragma once

#include <cstddef>

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/ui/mesh_modifier.h"

namespace engine::ui {

// Draws a copy of its graphic behind it, moved by the effect distance and filled with the effect
// colour; with use-graphic-alpha the copy's alpha is the effect colour's times each vertex's.
class Shadow : public MeshModifier {
public:
    Color EffectColor() const { return effectColor_; }
    void SetEffectColor(Color color);
    glm::vec2 EffectDistance() const { return effectDistance_; }
    // Finite distances only; others are refused with an error line.
    void SetEffectDistance(glm::vec2 distance);
    bool UseGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool use);

    void ModifyMesh(UiVertexStream& stream) override;

protected:
    // One shadow pass over the vertices [start, end): they are copied to the end of the stream
    // unchanged, and the range itself becomes the shadow, moved by `offset` and coloured. The
    // copies come later in the stream, so they are drawn over their shadow.
    void ApplyShadow(UiVertexStream& stream, std::size_t start, std::size_t end,
                     glm::vec2 offset) const;

private:
    Color effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 effectDistance_{1.0f, -1.0f};
    bool useGraphicAlpha_ = true;
};

}  // namespace engine::ui

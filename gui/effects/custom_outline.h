#pragma once

#include "engine/core/color.h"
#include "engine/ui/shadow.h"

namespace Vessmark::Gui {

// An outline behind its graphic: eight copies in the effect colour, moved m_size diagonally and
// 1.5 m_size straight in each direction. With glintEffect the corners of every quad within
// glintWidth of glintVertex (counted round the quad's six vertices) take glintColor first.
class CustomOutline final : public engine::ui::Shadow {
public:
    float Size() const { return m_size; }
    // Finite sizes only; others are refused with an error line.
    void SetSize(float size);
    bool GlintEffect() const { return glintEffect; }
    void SetGlintEffect(bool on);
    int GlintVertex() const { return glintVertex; }
    void SetGlintVertex(int vertex);
    // Negative widths tint nothing.
    int GlintWidth() const { return glintWidth; }
    void SetGlintWidth(int width);
    engine::Color GlintColor() const { return glintColor; }
    void SetGlintColor(engine::Color color);

    // The stream becomes the eight outline passes followed by the graphic's own vertices.
    void ModifyMesh(engine::ui::UiVertexStream& stream) override;

private:
    void ApplyGlint(engine::ui::UiVertexStream& stream) const;

    float m_size = 3.0f;
    bool glintEffect = false;
    int glintVertex = 0;
    int glintWidth = 0;
    engine::Color glintColor = engine::Color::White();
};

}  // namespace Vessmark::Gui

#include "gui/effects/custom_outline.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/core/number_check.h"

namespace Vessmark::Gui {

namespace {

constexpr std::int64_t kQuadVertices = 6;

}  // namespace

void CustomOutline::SetSize(float size) {
    if (engine::AcceptNumber(*this, "outline size", size)) {
        SetVertexSetting(m_size, size);
    }
}

void CustomOutline::SetGlintEffect(bool on) {
    SetVertexSetting(glintEffect, on);
}

void CustomOutline::SetGlintVertex(int vertex) {
    SetVertexSetting(glintVertex, vertex);
}

void CustomOutline::SetGlintWidth(int width) {
    SetVertexSetting(glintWidth, width);
}

void CustomOutline::SetGlintColor(engine::Color color) {
    SetVertexSetting(glintColor, color);
}

void CustomOutline::ApplyGlint(engine::ui::UiVertexStream& stream) const {
    // Which of a quad's six vertices are tinted: those within glintWidth of glintVertex, round
    // the quad. A width of 3 or more reaches all six, so no more than six steps are needed.
    std::array<bool, kQuadVertices> tinted{};
    const std::int64_t reach = std::min<std::int64_t>(glintWidth, kQuadVertices);
    for (std::int64_t j = -reach; j <= reach; ++j) {
        const std::int64_t at = ((glintVertex + j) % kQuadVertices + kQuadVertices) % kQuadVertices;
        tinted[static_cast<std::size_t>(at)] = true;
    }
    for (std::size_t i = 0; i < stream.size(); ++i) {
        if (tinted[i % tinted.size()]) {
            stream[i].color = glintColor;
        }
    }
}

void CustomOutline::ModifyMesh(engine::ui::UiVertexStream& stream) {
    if (glintEffect) {
        ApplyGlint(stream);
    }
    const float s = m_size;
    const float straight = 1.5f * s;
    const glm::vec2 offsets[] = {{s, s},        {s, -s},       {-s, s},        {-s, -s},
                                 {0, straight}, {straight, 0}, {-straight, 0}, {0, -straight}};
    // Each pass turns the previous pass's copy of the graphic into a shadow and copies the
    // graphic again to the end, so the graphic's own vertices stay last.
    std::size_t start = 0;
    std::size_t end = stream.size();
    for (const glm::vec2 offset : offsets) {
        ApplyShadow(stream, start, end, offset);
        start = end;
        end = stream.size();
    }
}

}  // namespace Vessmark::Gui

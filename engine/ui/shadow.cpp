#include "engine/ui/shadow.h"

#include "engine/core/number_check.h"

namespace engine::ui {

void Shadow::SetEffectColor(Color color) {
    SetVertexSetting(effectColor_, color);
}

void Shadow::SetEffectDistance(glm::vec2 distance) {
    if (AcceptNumber(*this, "effect distance", distance)) {
        SetVertexSetting(effectDistance_, distance);
    }
}

void Shadow::SetUseGraphicAlpha(bool use) {
    SetVertexSetting(useGraphicAlpha_, use);
}

void Shadow::ModifyMesh(UiVertexStream& stream) {
    ApplyShadow(stream, 0, stream.size(), effectDistance_);
}

void Shadow::ApplyShadow(UiVertexStream& stream, std::size_t start, std::size_t end,
                         glm::vec2 offset) const {
    stream.reserve(stream.size() + (end - start));
    for (std::size_t i = start; i < end; ++i) {
        stream.push_back(stream[i]);
        UiVertex& shadow = stream[i];
        shadow.position += offset;
        const float alpha = shadow.color.a;
        shadow.color = effectColor_;
        if (useGraphicAlpha_) {
            shadow.color.a *= alpha;
        }
    }
}

}  // namespace engine::ui

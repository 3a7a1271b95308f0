/*
 * Looks up a graphic's canvas and modified triangles on request and keeps an image's fill amount
 * finite and within range.
 */
#include "engine/ui/graphic.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/ui/canvas.h"

namespace engine::ui {

Material* Graphic::GetMaterial() const {
    return material_.Get();
}

void Graphic::SetMaterial(Material* material) {
    material_ = material;
}

const UiVertexStream& Graphic::ModifiedStream(const UiVertexStream& base) const {
    return modifiedMesh_.Apply(Owner(), base);
}

Canvas* Graphic::FindCanvas() const {
    // A disabled canvas is passed over, so an enabled one further up can still be found.
    for (SceneObject* object = &Owner(); object != nullptr; object = object->Parent()) {
        if (auto* canvas = object->GetComponent<Canvas>(); canvas != nullptr && canvas->Enabled()) {
            return canvas;
        }
    }
    return nullptr;
}

void Image::SetFillAmount(float amount) {
    // std::clamp would let NaN through, so this test comes first; a refused value leaves the old
    // amount.
    if (!std::isfinite(amount)) {
        OwningRuntime().Log().Error(
            fmt::format("Image \"{0}\": refused fill amount {1}", Name(), amount));
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine::ui

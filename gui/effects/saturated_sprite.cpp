/*
 * Swaps the image's material for a private copy at the first frame and destroys that copy along
 * with the component, so other users of the original material keep their look.
 */
#include "gui/effects/saturated_sprite.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"
#include "engine/ui/graphic.h"

namespace Vessmark::Gui {

void SaturatedSprite::OnObjectFirstFrame() {
    engine::ui::Image* image = saturatedImage.Get();
    if (image == nullptr) {
        OwningRuntime().Log().Error(
            fmt::format("SaturatedSprite on \"{0}\": no image is set", Owner().Name()));
        return;
    }
    auto& store = OwningRuntime().Service<engine::AssetStore>();
    const engine::Material* own = image->GetMaterial();
    engine::Material& copy = own != nullptr ? store.Make<engine::Material>(*own, own->Name())
                                            : store.Make<engine::Material>(image->Name());
    copy.SetFloat(engine::shader_property::kDesaturate, 1.0f);
    image->SetMaterial(&copy);
    // Kept so that OnObjectDestroyed can destroy the copy; it stays null when no image was set or
    // the first frame never came, and nothing is destroyed then.
    copy_ = &copy;
}

void SaturatedSprite::OnObjectDestroyed() {
    if (engine::Material* copy = copy_.Get()) {
        OwningRuntime().Destroy(*copy);
    }
}

}  // namespace Vessmark::Gui

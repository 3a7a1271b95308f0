/*
 * Puts a GuiEffect on a new object and gives it a desaturation material that is shared through the
 * runtime's resources.
 */
#include "content/scenes/gui_effects.h"

#include <memory>
#include <string>

#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"
#include "gui/effects/gui_effect.h"

namespace content {

void AddGuiEffect(engine::Scene& scene) {
    engine::Resources& resources = scene.OwningRuntime().Assets();
    const std::string path = "Materials/UiDesaturate";
    // The path is the key for sharing: a later call finds it taken and loads the registered
    // material, so the float is set only when the material is first made.
    if (!resources.Has(path)) {
        auto material = std::make_unique<engine::Material>("UiDesaturate");
        material->SetFloat(engine::shader_property::kDesaturate, 1.0f);
        resources.Register(path, std::move(material));
    }
    auto& effect = scene.CreateObject("GuiEffect").AddComponent<Vessmark::Gui::GuiEffect>();
    effect.desaturateMaterial = resources.Load<engine::Material>(path);
}

}  // namespace content

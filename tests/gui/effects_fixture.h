/*
 * Builds the scene the effect tests share: a canvas and a GuiEffect whose material has the
 * desaturate property set to 1. The helpers add materials and texts and look up the record an
 * effect leaves on a graphic. A derived SetUp has to call this one first, since the canvas is null
 * until then.
 */
#pragma once

#include <string>

#include "engine/core/scene_object.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "gui/effects/gui_effect.h"
#include "gui/effects/gui_effect_state.h"
#include "tests/engine/ui/ui_test_support.h"

namespace effects_test {

// A canvas and, unless a test removes it, the scene's GuiEffect with a desaturation material.
class EffectsFixture : public testing_support::UiFixture {
protected:
    void SetUp() override {
        canvas = &MakeCanvas("Canvas");
        desaturate = &MakeMaterial("Desaturate");
        desaturate->SetFloat(engine::shader_property::kDesaturate, 1.0f);
        effect = &Rt().CreateObject("GuiEffect").AddComponent<Vessmark::Gui::GuiEffect>();
        effect->desaturateMaterial = desaturate;
    }

    engine::Material& MakeMaterial(const std::string& name) {
        return Rt().Service<engine::AssetStore>().Make<engine::Material>(name);
    }

    engine::ui::Text& MakeText(engine::SceneObject& parent, const std::string& name,
                               glm::vec2 lowerLeft, glm::vec2 size) {
        return MakeRect(parent, name, lowerLeft, size).Owner().AddComponent<engine::ui::Text>();
    }

    // Null when the graphic has no record, and also when its only record is already on its way
    // out.
    static Vessmark::Gui::GuiEffectState* RecordOf(const engine::ui::Graphic& graphic) {
        return Vessmark::Gui::GuiEffectState::FindOn(graphic.Owner(), false);
    }

    engine::SceneObject* canvas = nullptr;
    engine::Material* desaturate = nullptr;
    // Not cleared when a test destroys the object, so it must not be used after that.
    Vessmark::Gui::GuiEffect* effect = nullptr;
};

}  // namespace effects_test

/*
 * Layers the looks that several owners ask for on one graphic and shows the strongest of them.
 * FindOn supplies the record, Init captures the graphic's own look, and the three effect methods
 * build an entry from that look and pass it to Add. Reset removes an entry and shows what is left.
 * Init has to run before an effect is applied, or that effect would be remembered as the original.
 */
#include "gui/effects/gui_effect_state.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/ui/graphic.h"

namespace Vessmark::Gui {

GuiEffectState* GuiEffectState::FindOn(engine::SceneObject& object, bool create) {
    auto* graphic = object.GetComponent<engine::ui::Graphic>();
    if (graphic == nullptr) {
        return nullptr;
    }
    for (GuiEffectState* state : object.GetComponents<GuiEffectState>()) {
        if (!state->Destroyed()) {
            if (!state->Initialized()) {
                state->Init(*graphic);
            }
            return state;
        }
    }
    if (!create) {
        return nullptr;
    }
    auto& state = object.AddComponent<GuiEffectState>();
    state.Init(*graphic);
    return &state;
}

void GuiEffectState::Init(engine::ui::Graphic& graphic) {
    _graphic = &graphic;
    _original = {graphic.GetMaterial(), graphic.GetColor()};
    initialized_ = true;
}

void GuiEffectState::GrayEffect(EffectOwner owner, engine::Color color) {
    EffectData effect;
    effect.type = EffectType::Gray;
    effect.token = owner;
    effect.color = color;
    // The owner's colour is paired with the original material, so a custom material held by
    // another owner is not visible while grey shows.
    effect.material = _original.material;
    Add(std::move(effect));
}

void GuiEffectState::Desaturate(EffectOwner owner, engine::Material* material,
                                bool desaturateTextColor) {
    EffectData effect;
    effect.type = EffectType::Desaturate;
    effect.token = owner;
    effect.color = _original.color;
    effect.material = material;
    if (_graphic && _graphic->IsText()) {
        effect.material = _original.material;
        if (desaturateTextColor) {
            const engine::Color own = _original.color;
            // Alpha is kept: (0.8, 0.4, 0.2, 1) becomes (0.2, 0.1, 0.05, 1).
            effect.color = {own.r * 0.25f, own.g * 0.25f, own.b * 0.25f, own.a};
        }
    }
    Add(std::move(effect));
}

void GuiEffectState::SetCustomMaterial(EffectOwner owner, engine::Material* material) {
    EffectData effect;
    effect.type = EffectType::Custom;
    effect.token = owner;
    effect.color = _original.color;
    effect.material = material;
    Add(std::move(effect));
}

void GuiEffectState::Add(EffectData effect) {
    const auto ownedBy = [&](const EffectData& held) { return held.token == effect.token; };
    if (std::any_of(_effects.begin(), _effects.end(), ownedBy)) {
        return;
    }
    // True for an empty list, so a first effect shows at once. With Gray held, Desaturate (2 > 1)
    // takes over, while Custom or a second Gray is only recorded and waits for a Reset.
    const bool shown = std::all_of(_effects.begin(), _effects.end(),
                                   [&](const EffectData& held) { return held.type < effect.type; });
    if (shown) {
        Show(effect);
    }
    _effects.push_back(std::move(effect));
}

void GuiEffectState::Reset(EffectOwner owner) {
    const auto held = std::find_if(_effects.begin(), _effects.end(),
                                   [&](const EffectData& data) { return data.token == owner; });
    if (held == _effects.end()) {
        return;
    }
    _effects.erase(held);
    if (!_effects.empty()) {
        // max_element keeps the first of equal types.
        Show(*std::max_element(
            _effects.begin(), _effects.end(),
            [](const EffectData& a, const EffectData& b) { return a.type < b.type; }));
        return;
    }
    Show(_original);
    // The original look is already back and the flag is set before Destroy, so a FindOn later in
    // the same frame skips this record and a new one captures the right look.
    destroyed_ = true;
    OwningRuntime().Destroy(*this);
}

// The graphic is not repainted here; the colour serves effects added later and the final return to
// the original.
void GuiEffectState::SetOriginalColor(engine::Color color) {
    _original.color = color;
}

void GuiEffectState::Show(const MaterialSettings& look) {
    if (engine::ui::Graphic* graphic = _graphic.Get()) {
        graphic->SetColor(look.color);
        graphic->SetMaterial(look.material.Get());
    }
}

}  // namespace Vessmark::Gui

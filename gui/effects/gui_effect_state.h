#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"

namespace engine {
class Material;
class SceneObject;
namespace ui {
class Graphic;
}
}  // namespace engine

namespace Vessmark::Gui {

// Who holds an effect on a graphic: any object, compared by address.
using EffectOwner = const void*;

// The effects that owners hold on one graphic, and the graphic's own colour and material from
// before the first of them. The effect of the highest type is the one shown (the first recorded
// among equals); when the last effect goes, the graphic's own look returns and the record is
// destroyed at the end of the frame, hidden from FindOn meanwhile.
class GuiEffectState final : public engine::Behaviour {
public:
    // In priority order.
    enum class EffectType { Custom = 0, Gray = 1, Desaturate = 2 };

    struct MaterialSettings {
        engine::Ref<engine::Material> material;
        engine::Color color;
    };
    struct EffectData : MaterialSettings {
        EffectType type = EffectType::Custom;
        EffectOwner token = nullptr;
    };

    // The first record on `object` that is not Destroyed, initialised when it was not; when
    // there is none and `create` is set, a new one, initialised. Null when the object has no
    // graphic, or no record and `create` is off.
    static GuiEffectState* FindOn(engine::SceneObject& object, bool create);

    // Remembers the graphic and its current colour and material.
    void Init(engine::ui::Graphic& graphic);
    // Each adds the owner's effect unless the owner already has one here (its first stays).
    void GrayEffect(EffectOwner owner, engine::Color color);
    // A text keeps its material; with desaturateTextColor its red, green and blue fall to a
    // quarter.
    void Desaturate(EffectOwner owner, engine::Material* material, bool desaturateTextColor);
    void SetCustomMaterial(EffectOwner owner, engine::Material* material);
    // Removes the owner's effect, if any.
    void Reset(EffectOwner owner);
    // Replaces the remembered colour.
    void SetOriginalColor(engine::Color color);

    bool Initialized() const { return initialized_; }
    bool Destroyed() const { return destroyed_; }
    const MaterialSettings& Original() const { return _original; }
    const std::vector<EffectData>& Effects() const { return _effects; }

private:
    void Add(EffectData effect);
    void Show(const MaterialSettings& look);

    engine::Ref<engine::ui::Graphic> _graphic;
    MaterialSettings _original;
    // In the order they were recorded.
    std::vector<EffectData> _effects;
    bool initialized_ = false;
    bool destroyed_ = false;
};

}  // namespace Vessmark::Gui

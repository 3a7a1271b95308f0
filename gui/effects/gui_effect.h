#pragma once

#include <functional>

#include <glm/vec2.hpp>

#include "common/routines/coroutine_manager.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "gui/effects/gui_effect_state.h"

namespace engine {
class Material;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace Vessmark::Gui {

// Greys, desaturates or re-materials every graphic of an object tree on behalf of an owner, and
// takes that owner's effect away again; each graphic's GuiEffectState decides which of the
// owners' effects shows. One per scene: a second one destroys its own object when created. The
// grey effect and desaturation without a custom material take their colour and material from
// the instance; with none in the scene they log an error and change nothing.
class GuiEffect final : public engine::Behaviour {
public:
    // The live instance of the current Runtime, or null.
    static GuiEffect* Instance();

    // Every graphic of the tree gets the owner's grey effect with grayColor.
    static void GrayEffect(engine::SceneObject& object, EffectOwner owner);
    // Every graphic of the tree, except under an object that carries SkipDesaturate, gets the
    // owner's desaturation with customMaterial, or desaturateMaterial when that is null.
    static void Desaturate(engine::SceneObject& object, EffectOwner owner, bool desaturateTextColor,
                           engine::Material* customMaterial);
    // The graphics that are not texts get the owner's custom material: the object's alone, or
    // its whole tree when recursive.
    static void SetCustomMaterial(engine::SceneObject& object, EffectOwner owner,
                                  engine::Material* material, bool recursive);
    // Removes the owner's effect from the tree; the walk goes no deeper than a graphic without a
    // record.
    static void Reset(engine::SceneObject& object, EffectOwner owner);
    // Desaturate when enable, else Reset.
    static void DesaturateEnable(bool enable, engine::SceneObject& object, EffectOwner owner,
                                 bool desaturateTextColor, engine::Material* customMaterial);

    // A routine that moves the panel's anchored position towards `target` each frame, by the
    // share of `time` passed in scaled time, then sets it to the target and calls done (when
    // given). A time of 0 or less goes to the target at once; a time or target that is not
    // finite is refused with an error line (no wait, no move) and done is still called. The
    // routine ends early, without calling done, when the panel is destroyed.
    static Common::Routine AnimateSlide(engine::ui::RectTransform& panel, glm::vec2 target,
                                        float time, std::function<void()> done);

    engine::Ref<engine::Material> desaturateMaterial;
    engine::Color grayColor{0.5f, 0.5f, 0.5f, 1.0f};

protected:
    void OnObjectCreated() override;
    void OnObjectDestroyed() override;
};

}  // namespace Vessmark::Gui

#pragma once

#include <functional>

#include "common/behaviours/base_game_object.h"
#include "engine/async/routine.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"

namespace Vessmark::Gui {

// Drives the alpha and input blocking of a canvas group, with a cross-fade that steps on scaled
// frame time as a routine of this component.
class UICanvasGroupBase : public Common::BaseGameObject {
public:
    enum class TransitionType { MoveTowards = 0, Lerp = 1 };

    engine::ui::CanvasGroup* CanvasGroup() const { return m_CanvasGroup.Get(); }
    void SetCanvasGroup(engine::ui::CanvasGroup* group) { m_CanvasGroup = group; }
    float HideAlpha() const { return m_HideAlpha; }
    void SetHideAlpha(float alpha) { m_HideAlpha = alpha; }

    // False while the object is inactive; else alpha above the hidden alpha.
    bool Visible() const;
    // False while the object is inactive; else alpha strictly between hidden and 1.
    bool InTransition() const;
    // Alpha 1 when shown; when hidden 0 (`hideCompletely`) or the hidden alpha. With
    // `affectRaycasts` the group blocks input exactly while shown.
    virtual void SetVisible(bool value, bool affectRaycasts, bool hideCompletely);

    // Stops every routine of this component, then fades towards `to` at `speed` alpha units per
    // second of scaled time after `delay` seconds (0 still starts on a later frame), snapping
    // once within 0.01, and calls `finished`.
    engine::RoutineHandle CrossFadeAlpha(float to, float speed, float delay,
                                         std::function<void()> finished);
    engine::RoutineHandle CrossFadeAlpha(float to, float speed, float delay, TransitionType type,
                                         std::function<void()> finished);

protected:
    UICanvasGroupBase() = default;
    UICanvasGroupBase(const UICanvasGroupBase&) = default;
    UICanvasGroupBase& operator=(const UICanvasGroupBase&) = default;

    float Alpha() const;
    void SetAlpha(float alpha);

private:
    engine::Task<> CrossFade(float to, float speed, float delay, TransitionType type,
                             std::function<void()> finished);

    float m_HideAlpha = 0.0f;
    engine::Ref<engine::ui::CanvasGroup> m_CanvasGroup;
};

}  // namespace Vessmark::Gui

#pragma once

#include "engine/async/lifetime.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/tween/ease.h"
#include "gui/popup/popup_elements.h"

namespace Vessmark::Gui {

// The open animation of a controller whose animation type is PopupTweener: every active element
// is hidden (scale 0), then the elements pop in one after the other, each growing from
// `startScale` to 1 over `animationTime` and followed by a wait of `delayBetweenElements`
// seconds of scaled time. Inactive elements keep their scale and cost no wait.
//
// One run at a time: a new StartOpenTween ends the waiting of the older run, as does disabling
// or destroying the tweener, so an element never pops twice for one open.
class GuiPopupTweener final : public engine::Behaviour {
public:
    // Editor values.
    float animationTime = 0.6f;
    float delayBetweenElements = 0.3f;
    float startScale = 0.3f;
    PopupElements elements;
    // The ease of the tweens; none means ease-out-back.
    engine::tween::EaseCurve animationCurve;

    // Starts the staggered pop and returns at once.
    void StartOpenTween();
    // Completes the tweens of all elements (each stands at scale 1) and ends the run.
    void CancelTween();

protected:
    void OnObjectDisabled() override;

private:
    engine::Task<> Stagger();
    void Pop(engine::Transform& element);

    engine::Lifetime run_;
};

}  // namespace Vessmark::Gui

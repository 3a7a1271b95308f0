#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/signal.h"
#include "gui/popup/popup_elements.h"

namespace Vessmark::Gui {

// Pops all its elements at once back to their own scale, from `startScale` times it, with an
// overshooting ease: the first over `animationTime`, each next one `delayBetweenElements`
// longer. EffectEnded is raised as each element's tween completes.
class UIWindowPopupFx final : public engine::Behaviour {
public:
    // Editor values.
    float animationTime = 0.5f;
    float delayBetweenElements = 0.2f;
    float startScale = 0.3f;
    PopupElements elements;

    engine::Signal<> EffectEnded;

    // The earlier run's tweens are completed first, so their elements are back at the scale
    // they were heading to before this run reads it.
    void StartFx();
    // Completes the tweens of all elements.
    void CancelFx();

private:
    float _time = 0.0f;
};

}  // namespace Vessmark::Gui

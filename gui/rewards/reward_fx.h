#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/ui/fwd.h"

namespace Vessmark::Gui {

// One reward icon of a RewardAnimator's pool: whether it is in flight, and the parts the
// animation moves.
class RewardFX final : public engine::Behaviour {
public:
    bool isActive = false;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::ui::RectTransform> rectTransform;

    // Takes (or adds) the icon's canvas group, invisible and letting input through, and its
    // rect transform; an icon without one is reported.
    void Init();
};

}  // namespace Vessmark::Gui

#pragma once

#include "engine/async/lifetime.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"

namespace Vessmark::Gui {

// Each time its object is enabled: pops the object from `startScale` to 1 over `animationTime`,
// holds it `showDuration` seconds of scaled time, shrinks it to 0 and deactivates it. The
// sequence belongs to the enabled period: disabling the object ends it where it is, and the next
// enable starts a fresh one.
class LabelPopupFx final : public engine::Behaviour {
public:
    // Editor values.
    float animationTime = 0.5f;
    float showDuration = 1.0f;
    float startScale = 0.3f;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    engine::Task<> Hold();
    void Shrink();

    engine::Lifetime shown_;
};

}  // namespace Vessmark::Gui

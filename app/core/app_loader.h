#pragma once

#include "engine/async/routine.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

// The loader scene's component: animates a "Loading" label, loads the main scene, waits until
// start-up reports AppCore::AppInitialized, fades its canvas group out and removes its object.
// The object survives scene loads from its creation; the canvas group must sit on it.
class AppLoader final : public engine::Behaviour {
public:
    static constexpr double kDotSeconds = 0.3;
    static constexpr float kFadeSeconds = 0.5f;

    // Scene values.
    void SetLoadingText(engine::ui::Text* text);
    void SetCanvasGroup(engine::ui::CanvasGroup* group);

    // Endless: every 0.3 s the label shows "Loading" with one, two, then three dots, and again.
    engine::Task<> LoadingTextAnimation();

protected:
    void OnObjectCreated() override;
    void OnObjectEnabled() override;

private:
    engine::Task<> Load();

    engine::Ref<engine::ui::Text> _loadingText;
    engine::Ref<engine::ui::CanvasGroup> _cg;
    engine::RoutineHandle _animation;
};

#pragma once

#include <glm/vec3.hpp>

#include "common/managers/manager.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Holds the main scene's main camera for the rest of the game, optionally fits its orthographic
// size to the screen's aspect ratio, and offers two routines that move or turn it over a time.
class MCamera final : public Vessmark::Common::Manager<MCamera> {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // Scene values.
    void SetMainCamera(engine::Camera* camera);
    void SetApplyReferenceOrthographicSize(bool apply) { _applyReferenceOrthographicSize = apply; }

    engine::Camera* MainCamera() const;
    // The main camera's transform, cached on first use.
    engine::Transform* CamT();

    // The size set for a 1080 x 1920 portrait screen, scaled so the visible width stays the
    // reference's on the current screen.
    void ApplyReferenceOrthographicSize();

    // Move or turn CamT over `duration` seconds of game time; a duration of 0 or less, or one
    // that is not a number, reaches the target in the routine's second frame.
    engine::Task<> LerpMoveTo(glm::vec3 targetPos, float duration);
    engine::Task<> LerpLookTo(glm::vec3 targetLookDirection, float duration);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    // Where the frame at `now` stands between the start and the end, in [0, 1] or beyond 1.
    static double Progress(double start, double now, float duration);

    engine::Ref<engine::Camera> _mainCamera;
    bool _applyReferenceOrthographicSize = false;
    engine::Ref<engine::Transform> _camT;
};

/*
 * Fits the main camera's orthographic size to the screen and drives timed moves and turns of its
 * transform. ManagerInitialization needs the camera to be set beforehand. Both routines take their
 * start pose and start time once, wait a frame, then use Progress to turn game time into a
 * fraction and write a pose each frame until that fraction passes 1.
 */
#include "app/camera/m_camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/async/frame_waits.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/input/screen.h"

engine::Task<> MCamera::ManagerInitialization() {
    if (!_mainCamera) {
        OwningRuntime().Log().Error("[CameraManager]: Main camera is not stated");
        AbortRegistration();
        return engine::CompletedTask();
    }
    if (_applyReferenceOrthographicSize) {
        ApplyReferenceOrthographicSize();
    }
    return engine::CompletedTask();
}

void MCamera::SetMainCamera(engine::Camera* camera) {
    _mainCamera = camera;
}

engine::Camera* MCamera::MainCamera() const {
    return _mainCamera.Get();
}

engine::Transform* MCamera::CamT() {
    if (!_camT && _mainCamera) {
        _camT = &_mainCamera->GetTransform();
    }
    return _camT.Get();
}

void MCamera::ApplyReferenceOrthographicSize() {
    engine::Camera* camera = _mainCamera.Get();
    if (camera == nullptr) {
        return;
    }
    // The screen is never below one pixel either way.
    const auto& screen = OwningRuntime().Service<engine::input::Screen>();
    // Starts from the camera's current size, which must still be the one meant for the reference
    // screen. With size 10 on a 1080 x 2400 screen: 10 / 1920 * 1080 / 1080 * 2400 = 12.5, and
    // half the visible width stays 5.625.
    const float size = camera->OrthographicSize() / kReferenceHeight * kReferenceWidth /
                       static_cast<float>(screen.Width()) * static_cast<float>(screen.Height());
    camera->SetOrthographicSize(size);
}

double MCamera::Progress(double start, double now, float duration) {
    // Silent on purpose, as the facade is: a move of no (or no valid) duration ends at once.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        // Any result above 1 makes the callers clamp to the target and stop in the same pass. The
        // negated comparison above also catches NaN.
        return 2.0;
    }
    return (now - start) / static_cast<double>(duration);
}

engine::Task<> MCamera::LerpMoveTo(glm::vec3 targetPos, float duration) {
    engine::Transform* camT = CamT();
    if (camT == nullptr) {
        co_return;
    }
    const engine::Ref<engine::Transform> transform(camT);
    const glm::vec3 start = camT->Position();
    const double startTime = OwningRuntime().Clock().ScaledTime();
    co_await engine::NextFrame();
    // The reference is tested again after each wait, so the routine ends quietly once it is empty.
    while (transform) {
        const double t = Progress(startTime, OwningRuntime().Clock().ScaledTime(), duration);
        const float clamped = static_cast<float>(std::clamp(t, 0.0, 1.0));
        // Computed from the fixed start, not the current position, so uneven frame times add up no
        // error.
        transform->SetPosition(start + (targetPos - start) * clamped);
        if (t > 1.0) {
            break;
        }
        co_await engine::NextFrame();
    }
}

engine::Task<> MCamera::LerpLookTo(glm::vec3 targetLookDirection, float duration) {
    engine::Transform* camT = CamT();
    if (camT == nullptr) {
        co_return;
    }
    const engine::Ref<engine::Transform> transform(camT);
    // Built from the forward direction alone, so a roll of the camera is not carried into the
    // turn.
    const glm::quat start = engine::Transform::LookRotation(camT->Forward());
    const glm::quat end = engine::Transform::LookRotation(targetLookDirection);
    const double startTime = OwningRuntime().Clock().ScaledTime();
    co_await engine::NextFrame();
    while (transform) {
        const double t = Progress(startTime, OwningRuntime().Clock().ScaledTime(), duration);
        const float clamped = static_cast<float>(std::clamp(t, 0.0, 1.0));
        transform->SetRotation(glm::slerp(start, end, clamped));
        if (t > 1.0) {
            break;
        }
        co_await engine::NextFrame();
    }
}

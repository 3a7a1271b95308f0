#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

// Behaviours that turn world-space objects towards the main camera every late update, from their
// first frame on; without a main camera a frame is skipped.

// Takes the camera's world rotation, undoing its parent's local rotation. Under a parent whose
// local rotation has a y component other than 0 it shows mirrored along x from its first frame.
class LookAtCamera final : public engine::Behaviour {
public:
    bool lookForward = false;

protected:
    void OnObjectFirstFrame() override;
    void OnObjectLateUpdate() override;

private:
    engine::Ref<engine::Camera> _cam;
};

// Faces the camera's position, then keeps only the tilt about x, negated: a hit-money text that
// leans like the camera and never turns sideways.
class LookAtCameraHitMoney final : public engine::Behaviour {
protected:
    void OnObjectFirstFrame() override;
    void OnObjectLateUpdate() override;

private:
    engine::Ref<engine::Camera> _cam;
};

// Faces the camera's position, world up.
class NLookAtCamera final : public engine::Behaviour {
protected:
    void OnObjectFirstFrame() override;
    void OnObjectLateUpdate() override;

private:
    engine::Ref<engine::Camera> _cam;
};

#pragma once

#include "engine/camera/camera_state.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scoped_connection.h"
#include "engine/tween/ease.h"

namespace engine {

class VirtualCamera;

// Sits on the main camera's object and shows the live virtual camera (VirtualCameras::Live)
// through it. Each frame, after the late update, it evaluates the live camera and writes the
// result to its object's transform and, when the object has a Camera, its field of view.
//
// The first live camera is cut to. When another camera becomes live, the view blends from the
// pose shown last (the outgoing camera's state, frozen; or the blended pose when the change came
// mid-blend) to the new camera's state over BlendTime with BlendEase, on unscaled time, so a
// paused game still travels. With no live camera the view stays where it is.
class CameraRig final : public Behaviour {
public:
    static constexpr float kDefaultBlendTime = 2.0f;

    float BlendTime() const { return blendTime_; }
    // Finite and not below 0 (0 cuts); another value is refused with an error line.
    void SetBlendTime(float seconds);
    tween::Ease BlendEase() const { return blendEase_; }
    void SetBlendEase(tween::Ease ease) { blendEase_ = ease; }

    // The camera shown, and whether the view is still on its way to it.
    VirtualCamera* LiveCamera() const;
    bool IsBlending() const { return blending_; }

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    void Run();
    void Show(const CameraState& state);

    float blendTime_ = kDefaultBlendTime;
    tween::Ease blendEase_ = tween::Ease::InOutQuad;
    Ref<VirtualCamera> live_;
    bool hasShown_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    CameraState blendFrom_;
    CameraState shown_;
    ScopedConnection phase_;
};

}  // namespace engine

/*
 * Steps a clip through numbered frames, driven by a countdown in unscaled time. Both Play methods
 * end in PlayClip, which shows frame 0; OnObjectUpdate then counts down, advances and samples
 * until the last frame has passed. A non-empty _clipName is what marks a clip as playing, so
 * clearing it is enough to halt the updates.
 */
#include "common/routines/gentle_animation.h"

#include <cmath>
#include <utility>

#include "common/log/vessmark_log.h"
#include "common/routines/animation_extensions.h"
#include "engine/anim/legacy_animation.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace Vessmark::Common {

void GentleAnimation::OnObjectCreated() {
    _animation = Owner().GetComponent<engine::anim::LegacyAnimation>();
}

engine::anim::ClipState* GentleAnimation::CurrentClip() const {
    return _clipName.empty() || !_animation ? nullptr : _animation->Clip(_clipName);
}

void GentleAnimation::Play(std::string_view clipName, ClipCallback onFinish) {
    PlayClip(_animation ? _animation->Clip(clipName) : nullptr, std::move(onFinish));
}

void GentleAnimation::PlayClipByIndex(int index, ClipCallback onFinish) {
    PlayClip(_animation ? AnimationExtensions::GetClipByIndex(*_animation, index) : nullptr,
             std::move(onFinish));
}

void GentleAnimation::PlayClip(engine::anim::ClipState* clip, ClipCallback onFinish) {
    // A clip already playing is left untouched in this case.
    if (clip == nullptr) {
        if (onFinish) {
            onFinish({});
        }
        return;
    }
    _clipName = clip->clip.name;
    _currentFrame = 0;
    // The highest frame number, not the number of frames shown: a 0.5 s clip gives 15 and shows
    // frames 0 to 15.
    _framesCount = static_cast<int>(std::floor(clip->clip.length / _cFpsFrameRate));
    _changeFrameDuration = _cFpsFrameRate;
    _onFinish = std::move(onFinish);
    SampleAnimFrame();
}

float GentleAnimation::ShownFraction() const {
    // A clip shorter than one frame has only frame 0, shown as its end.
    return _framesCount > 0 ? static_cast<float>(_currentFrame) / static_cast<float>(_framesCount)
                            : 1.0f;
}

void GentleAnimation::SampleAnimFrame() {
    engine::anim::ClipState* clip = CurrentClip();
    if (clip == nullptr) {
        VessmarkLog::LogWarning("Call SampleAnimFrame before initialization");
        return;
    }
    clip->SetNormalizedTime(ShownFraction());
    clip->enabled = true;
    clip->weight = 1.0f;
    _animation->Sample();
    clip->enabled = false;
}

void GentleAnimation::OnObjectUpdate() {
    if (_clipName.empty() || !_animation) {
        return;
    }
    const engine::Time& time = OwningRuntime().Clock();
    _changeFrameDuration -= time.UnscaledDeltaTime();
    // Half an update of slack picks the update nearest to the due time. At a steady 60 updates a
    // second about 0.0167 s remains after the first, above 0.0083, so it waits; the second steps.
    if (_changeFrameDuration > time.SmoothDeltaTime() * 0.5f) {
        return;
    }
    ++_currentFrame;
    _changeFrameDuration = _cFpsFrameRate;
    if (_currentFrame > _framesCount) {
        // The name and callback are taken out of the members first, so onFinish sees IsPlaying()
        // false and can start another clip with its own callback.
        const std::string finished = std::exchange(_clipName, {});
        if (ClipCallback onFinish = std::move(_onFinish)) {
            onFinish(finished);
        }
        return;
    }
    SampleAnimFrame();
    // Checked only after a step, so frame 0 never triggers it. With 15 as the last frame, a value
    // of 0.5 fires at frame 8 (0.533).
    if (_onPercentPlayed && _onPercentPlayedValue <= ShownFraction()) {
        const ClipCallback callback = std::exchange(_onPercentPlayed, nullptr);
        callback(_clipName);
    }
}

void GentleAnimation::Stop() {
    _clipName.clear();
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
}

void GentleAnimation::SetOnPercentPlayed(ClipCallback callback, float value) {
    _onPercentPlayed = std::move(callback);
    _onPercentPlayedValue = value;
}

// _animation is kept, so the component can play again after being returned to its pool.
void GentleAnimation::Dispose() {
    _clipName.clear();
    _currentFrame = 0;
    _changeFrameDuration = 0.0f;
    _onPercentPlayedValue = 0.0f;
    _onFinish = nullptr;
    _onPercentPlayed = nullptr;
}

}  // namespace Vessmark::Common

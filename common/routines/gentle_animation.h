#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/gui_pool/ipoolable.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine::anim {
class LegacyAnimation;
struct ClipState;
}  // namespace engine::anim

namespace Vessmark::Common {

// Plays a legacy clip of its own object by sampling it at 30 frames per second of real time,
// so GUI open and close animations step the same whatever the frame rate or time scale. The
// animation system never advances the clip itself: each shown frame enables it, samples and
// disables it again.
class GentleAnimation : public engine::Behaviour, public GuiPooling::IPoolable {
public:
    using ClipCallback = std::function<void(std::string_view clipName)>;
    // 1/30 s as a 32-bit float.
    static constexpr float _cFpsFrameRate = 0.033333331f;

    GentleAnimation() = default;
    GentleAnimation(const GentleAnimation& other) : Behaviour(other) {}
    GentleAnimation& operator=(const GentleAnimation&) { return *this; }

    // A missing clip calls `onFinish` at once with no name.
    void Play(std::string_view clipName, ClipCallback onFinish = nullptr);
    void PlayClipByIndex(int index, ClipCallback onFinish = nullptr);
    // Clears the clip and both callbacks without calling them; the frame counters stay.
    void Stop();
    // Calls `callback` once, when the shown frame reaches `value` (0..1) of the clip.
    void SetOnPercentPlayed(ClipCallback callback, float value);
    virtual void Dispose();

    bool IsPlaying() const { return !_clipName.empty(); }
    int CurrentFrame() const { return _currentFrame; }
    int FramesCount() const { return _framesCount; }

    void OnSpawn() override {}
    void OnUnspawn() override { Dispose(); }

protected:
    void OnObjectCreated() override;
    void OnObjectUpdate() override;
    void OnObjectDestroyed() override { Dispose(); }

private:
    void PlayClip(engine::anim::ClipState* clip, ClipCallback onFinish);
    engine::anim::ClipState* CurrentClip() const;
    void SampleAnimFrame();
    float ShownFraction() const;

    engine::Ref<engine::anim::LegacyAnimation> _animation;
    // The clip being played, by name; empty for none.
    std::string _clipName;
    int _framesCount = 0;
    int _currentFrame = 0;
    float _changeFrameDuration = 0.0f;
    ClipCallback _onFinish;
    ClipCallback _onPercentPlayed;
    float _onPercentPlayedValue = 0.0f;
};

}  // namespace Vessmark::Common

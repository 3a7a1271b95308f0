#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"

namespace engine::anim {

// One clip of a legacy animation and how it is played.
struct ClipState {
    AnimationClip clip;
    // Seconds into the clip.
    float time = 0.0f;
    float weight = 0.0f;
    float speed = 1.0f;
    bool enabled = false;

    float NormalizedTime() const { return clip.length > 0.0f ? time / clip.length : 0.0f; }
    void SetNormalizedTime(float normalized) { time = normalized * clip.length; }
};

// Clips listed in order and by name, each played on its own: an enabled clip advances in the
// Animation phase on scaled time and poses the object; a non-looping one stops at its end.
// Sample() poses the object from the enabled clips without advancing them, so code that steps a
// clip itself enables it, samples and disables it again.
class LegacyAnimation : public Behaviour {
public:
    void AddClip(AnimationClip clip);
    std::size_t ClipCount() const { return clips_.size(); }
    // Null when out of range or unknown.
    ClipState* ClipAt(int index);
    ClipState* Clip(std::string_view name);

    // From the start, weight 1, stopping the others; false for an unknown name.
    bool Play(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    void Stop();
    void Sample();

    void Advance(float deltaTime);

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    std::vector<ClipState> clips_;
};

}  // namespace engine::anim

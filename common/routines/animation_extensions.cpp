/*
 * Turns a clip's position into its name, since playing and asking whether it plays are both done
 * by name here.
 */
#include "common/routines/animation_extensions.h"

#include "engine/anim/legacy_animation.h"

namespace Vessmark::Common {

engine::anim::ClipState* AnimationExtensions::GetClipByIndex(
    engine::anim::LegacyAnimation& animation, int index) {
    return animation.ClipAt(index);
}

// The position is resolved on each call, and the result is false as well when Play itself reports
// false.
bool AnimationExtensions::PlayClipByIndex(engine::anim::LegacyAnimation& animation, int index) {
    engine::anim::ClipState* clip = GetClipByIndex(animation, index);
    return clip != nullptr && animation.Play(clip->clip.name);
}

bool AnimationExtensions::IsPlayingByIndex(engine::anim::LegacyAnimation& animation, int index) {
    engine::anim::ClipState* clip = GetClipByIndex(animation, index);
    return clip != nullptr && animation.IsPlaying(clip->clip.name);
}

}  // namespace Vessmark::Common

#pragma once

namespace engine::anim {
class LegacyAnimation;
struct ClipState;
}  // namespace engine::anim

namespace Vessmark::Common {

// Clips of a legacy animation by their position.
class AnimationExtensions {
public:
    AnimationExtensions() = delete;
    // Null for a negative index or one past the clips.
    static engine::anim::ClipState* GetClipByIndex(engine::anim::LegacyAnimation& animation,
                                                   int index);
    // False, doing nothing, when there is no clip at `index`.
    static bool PlayClipByIndex(engine::anim::LegacyAnimation& animation, int index);
    static bool IsPlayingByIndex(engine::anim::LegacyAnimation& animation, int index);
};

}  // namespace Vessmark::Common

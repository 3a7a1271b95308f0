#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/tween/tween_handle.h"
#include "gameplay/tutorial/tutorial.h"

// A finger swiping left and right: from the middle to +_distance, over to -_distance and back,
// each full swing taking _speed seconds, linear, for as long as it is enabled. Every enable
// starts the swipe from the middle; a disable stops it there.
class ArrowsTutorial final : public Tutorial {
public:
    engine::Ref<engine::Transform> _fingerTransform;
    float _distance = 0.0f;
    // The seconds of the swing from one side to the other.
    float _speed = 0.0f;
    // Not read.
    int _direction = 1;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    engine::tween::Sequence _fingerAnim;
};

/*
 * Sets the animator's "offset" float to a random value drawn from 0 to 0.7.
 */
#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/anim/animator.h"
#include "engine/core/runtime.h"

void U::Anim::SetAnimOffset(engine::anim::Animator& animator) {
    animator.SetFloat("offset", common::CurrentRuntime().Rand().Range(0.0f, 0.7f));
}

#pragma once

#include "engine/anim/animator.h"

namespace content {

// The unit animator: the parameters of the unit animation ("states" and the blends) and the
// states "Idle", "Run", "Attack" (a melee swing), "AttackRange" (aim and recoil), "Win" and
// "Die", whose clips move the body parts below "Body". "states" picks the state (0 idle, 1 run,
// 2 attack, 3 win, 4 die); an attack with "attackBlend" 2 (a ranged weapon) aims instead of
// swinging. Every clip poses every moving part, so no state leaves a part where another put it.
engine::anim::AnimatorController UnitController();

}  // namespace content

#pragma once

#include "engine/core/ref.h"
#include "engine/rx/observable_collection.h"

class CRecruit;

namespace engine {
class Random;
}

// The target for `attacker` among `opponents`: the nearest one that does not fight yet (the
// earlier in the list at equal distance), else a uniformly random one; null without opponents.
// It stays apart from battle_rules on purpose: it is the scene's side of battle_rules::
// ChooseTarget (it reads units, their transforms and a live collection), while battle_rules
// needs no scene and is tested by tables without a Runtime.
CRecruit* ChooseTargetFor(const CRecruit& attacker,
                          const engine::rx::ObservableCollection<engine::Ref<CRecruit>>& opponents,
                          engine::Random& random);

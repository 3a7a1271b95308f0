/*
 * Builds a position and fighting record for each opponent, lets battle_rules::ChooseTarget pick an
 * index, and maps that index back to the unit.
 */
#include "gameplay/battle/target_choice.h"

#include <vector>

#include "gameplay/battle/battle_rules.h"
#include "gameplay/battle/c_recruit.h"

CRecruit* ChooseTargetFor(const CRecruit& attacker,
                          const engine::rx::ObservableCollection<engine::Ref<CRecruit>>& opponents,
                          engine::Random& random) {
    std::vector<battle_rules::Candidate> candidates;
    std::vector<CRecruit*> units;
    for (const engine::Ref<CRecruit>& unit : opponents) {
        // A null entry is left out of both vectors together, so one index names the same unit in
        // each.
        if (unit) {
            candidates.push_back({unit->GetTransform().Position(), unit->isFighting});
            units.push_back(unit.Get());
        }
    }
    if (units.empty()) {
        return nullptr;
    }
    return units[battle_rules::ChooseTarget(candidates, attacker.GetTransform().Position(),
                                            random)];
}

#pragma once

#include "ecs/systems/on_component_system.h"
#include "gameplay/battle/c_recruit.h"

// Turns a unit's five animation commands into its animator's parameters: the state number
// "states" (idle 0, run 1, attack 2, win 3, die 4) and the state's blend, which picks the
// unarmed (0), melee (1) or ranged (2) variant from the unit's statistics; an attack also sets
// the special attack of a few weapon models ("atkMeleeBlend", "atkRangeBlend").
class SRecruitAnim final : public RxECS::Core::OnComponentSystem<CRecruit> {
public:
    // 0 for an unarmed unit (statistics level 0), else 1 for melee and 2 for range.
    static float GetTypeCoef(const CRecruit& r);

protected:
    void OnComponentRegistered(CRecruit& r) override;

private:
    static void SetAnimState(CRecruit& r, int blend, int state);
    static void SetAtkAnimState(CRecruit& r, int blend, float value);
    static void SetSpecialAttack(CRecruit& r);
};

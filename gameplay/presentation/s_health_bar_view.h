#pragma once

#include "ecs/systems/on_component_system.h"
#include "gameplay/presentation/c_health_bar_view.h"

// Colours each health bar once, at registration (red for the enemy side, green for the
// player's), and keeps its fill equal to the unit's current health over its full health.
class SHealthBarView final : public RxECS::Core::OnComponentSystem<CHealthBarView> {
public:
    static constexpr engine::Color kEnemyColor{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr engine::Color kPlayerColor{0.0f, 1.0f, 0.0f, 1.0f};

protected:
    void OnComponentRegistered(CHealthBarView& hb) override;
};

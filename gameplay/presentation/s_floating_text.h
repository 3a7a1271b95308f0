#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/presentation/c_floating_text.h"

// Animates each hit-money text once, when it registers: a punch of its scale, a drift to a
// random side and upwards over a random time on scaled time, then a fade, then the text is
// cleared and its object hidden. The text stays where it is; the level takes it along when it
// goes.
class SFloatingText final : public RxECS::Core::OnComponentSystem<CFloatingText> {
public:
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr float kFadeSeconds = 0.2f;

    // The drift's direction for a draw `r` of [0, 1]: right above one half, else left.
    static float Direction(float r) { return r > 0.5f ? 1.0f : -1.0f; }

protected:
    void OnComponentRegistered(CFloatingText& t) override;
};

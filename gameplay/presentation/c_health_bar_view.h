#pragma once

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

class CRecruit;

// A unit's health bar on a world-space canvas under the unit: SHealthBarView colours it by side
// and fills it with the unit's share of health; the unit's logic fades its canvas group.
class CHealthBarView final : public RxECS::Core::EntityComponent<CHealthBarView> {
public:
    engine::Ref<engine::ui::Image> bar;
    engine::Ref<engine::ui::Text> text;
    // Found in the parents at creation.
    engine::Ref<CRecruit> recruit;
    engine::Ref<engine::ui::RectTransform> RectTransform;
    engine::Ref<engine::ui::CanvasGroup> CanvasGroup;
    // Found in the parents at creation.
    engine::Ref<engine::ui::Canvas> canvas;

protected:
    void OnComponentCreation() override;
};

// The bar's fill for `curHp` of `fullHealth`: the share clamped to 0..1, and 0 when the full
// health is not above 0 or either number is not finite.
float HealthBarFill(float curHp, float fullHealth);

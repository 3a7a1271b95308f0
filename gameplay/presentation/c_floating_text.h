#pragma once

#include "app/config/records.h"
#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

// A hit-money text: it pops, drifts by a random amount, fades out and hides (SFloatingText).
class CFloatingText final : public RxECS::Core::EntityComponent<CFloatingText> {
public:
    engine::Ref<engine::Transform> tr;
    engine::Ref<engine::ui::Text> txt;
    engine::Ref<engine::ui::Image> img;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    // The sideways and upward drift in world units and its duration in seconds.
    MinMaxFloat xMoveVariance{0.3f, 0.8f};
    MinMaxFloat yMoveVariance{0.8f, 1.4f};
    MinMaxFloat durationMoveVariance{0.5f, 0.8f};

protected:
    void OnComponentCreation() override;
};

#pragma once

#include "app/config/enums.h"
#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/rx/observable_value.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

// The coloured or grey look of a buy button, following `isActive`.
class CUiBtnGrayscale final : public RxECS::Core::EntityComponent<CUiBtnGrayscale> {
public:
    EBtnType type = EBtnType::melee;
    engine::Ref<engine::ui::Image> btnMain;
    engine::Ref<engine::ui::Image> btnIcon;
    engine::Ref<engine::ui::Image> btnCoinIcon;
    engine::Ref<engine::ui::Text> priceTxt;
    // Whether the button is usable; the game screen sets it.
    engine::rx::ObservableValue<bool> isActive{false};
};

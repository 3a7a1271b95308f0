#pragma once

#include "ecs/systems/on_component_system.h"
#include "engine/core/ref.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"

class GameScreenIconsGrayscaleConfig;

// Gives each buy button the coloured or the grey set of sprites and price material of the
// look asset, on every value of its isActive. Fight and all buttons lose them.
class SUiBtnGrayscale final : public RxECS::Core::OnComponentSystem<CUiBtnGrayscale> {
public:
    // The look of one button for one flag; a type outside the four is an out-of-range error.
    static void ApplyLook(CUiBtnGrayscale& button, bool active,
                          const GameScreenIconsGrayscaleConfig& look);

protected:
    engine::Task<> OnSystemEnable() override;
    void OnComponentRegistered(CUiBtnGrayscale& button) override;

private:
    GameScreenIconsGrayscaleConfig* gsCfg = nullptr;
};

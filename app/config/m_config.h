#pragma once

#include "app/config/core_config.h"
#include "app/config/economy_config.h"
#include "app/config/game_screen_icons_grayscale_config.h"
#include "app/config/item_visual_config.h"
#include "app/config/unit_stats_config.h"
#include "app/config/upgrades_config.h"
#include "app/levels/levels_config.h"
#include "common/managers/manager.h"
#include "engine/core/ref.h"

// Holds the main configuration assets for every other component. It registers only when the
// two assets the game cannot start without, the core and the level list, are set.
class MConfig final : public Vessmark::Common::Manager<MConfig> {
public:
    // Set by the scene that places the manager.
    engine::Ref<CoreConfig> _coreConfig;
    engine::Ref<GameScreenIconsGrayscaleConfig> _grayscaleConfig;
    engine::Ref<EconomyConfig> _economyConfig;
    engine::Ref<PlayerStatsConfig> playerStatsConfig;
    engine::Ref<EnemyStatsConfig> enemyStatsConfig;
    engine::Ref<LevelsConfig> _levelsConfig;
    engine::Ref<UpgradesConfig> _upgradesConfig;
    engine::Ref<::ItemVisualConfig> _itemVisualConfig;

    CoreConfig* Core() const { return _coreConfig.Get(); }
    GameScreenIconsGrayscaleConfig* GrayscaleConfig() const { return _grayscaleConfig.Get(); }
    EconomyConfig* Economy() const { return _economyConfig.Get(); }
    PlayerStatsConfig* PlayerStats() const { return playerStatsConfig.Get(); }
    EnemyStatsConfig* EnemyStats() const { return enemyStatsConfig.Get(); }
    LevelsConfig* Levels() const { return _levelsConfig.Get(); }
    UpgradesConfig* Upgrades() const { return _upgradesConfig.Get(); }
    ::ItemVisualConfig* ItemVisualConfig() const { return _itemVisualConfig.Get(); }

protected:
    engine::Task<> ManagerInitialization() override;
};

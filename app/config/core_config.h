#pragma once

#include <cstdint>
#include <vector>

#include "app/config/asset_reference.h"
#include "app/config/config_asset.h"
#include "app/config/enums.h"
#include "engine/core/color.h"

// The game's core settings: round rewards, screen delays, unit and effect templates, the grid's
// cell colours and a few presentation switches.
class CoreConfig final : public ConfigAsset {
public:
    // Money the end screen pays for a round: the entry at min(length - 1, level).
    std::vector<std::int32_t> levelRewards;
    std::int32_t rateUsFrequency = 5;
    std::int32_t NotificationsPermissionLevel = 1;
    float _winScreenDelay = 0.75f;
    float _looseScreenDelay = 0.25f;
    bool _showCheats = false;
    bool _showRestartOnGameScreen = false;
    ::GameStart _gameStart = ::GameStart::StartOnTap;
    float EnemyBlinkSaturation = 0.6f;
    float EnemyBlinkValue = 0.2f;
    AssetReference monsterPrefab;
    AssetReference enemyPrefab;
    AssetReference ragdoll;
    AssetReference FloatingTextPref;
    AssetReference bulletPrefab;
    AssetReference FX_GetWeapon;
    AssetReference FX_UiWeaponUpgrade;
    AssetReference FX_Hit;
    AssetReference FX_HitLaserSword;
    AssetReference FX_ExplosionFlareGun;
    std::vector<AssetReference> FX_Blobs;
    engine::Color UiWeaponCellBgNeitralColor = engine::Color::Clear();
    // Background of a cell holding an item of level n: entry n - 1.
    std::vector<engine::Color> UiMeleeBgColor;
    std::vector<engine::Color> UiRangeBgColor;
    bool hpShow = false;
    bool hitMoneyShow = false;
    bool onBlink_OffHitFx = false;

    float WinScreenDelay() const { return _winScreenDelay; }
    float LooseScreenDelay() const { return _looseScreenDelay; }
    bool ShowRestartOnGameScreen() const { return _showRestartOnGameScreen; }
    ::GameStart GameStart() const { return _gameStart; }

    void ReadFields(AssetFields& fields) override;
};

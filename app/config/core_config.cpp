/*
 * Maps the JSON keys of the core settings to the members, with a range where a value needs one.
 * The keys must match the file's spelling exactly, since a key that is not asked for goes
 * unnoticed and the member keeps its default.
 */
#include "app/config/core_config.h"

#include "app/config/asset_fields.h"

void CoreConfig::ReadFields(AssetFields& fields) {
    const AssetFields::FloatRange unit{0.0f, 1.0f};
    fields.Field("levelRewards", levelRewards, AssetFields::kNonNegative);
    // Looks at the member after the read, so in a new asset it also reports a missing field or a
    // refused list, not only an explicit [].
    if (levelRewards.empty()) {
        fields.Error("levelRewards", "has no entries, so a round pays nothing");
    }
    fields.Field("rateUsFrequency", rateUsFrequency, AssetFields::kPositive);
    fields.Field("NotificationsPermissionLevel", NotificationsPermissionLevel);
    fields.Field("_winScreenDelay", _winScreenDelay, AssetFields::kNonNegativeFloat);
    fields.Field("_looseScreenDelay", _looseScreenDelay, AssetFields::kNonNegativeFloat);
    fields.Field("_showCheats", _showCheats);
    fields.Field("_showRestartOnGameScreen", _showRestartOnGameScreen);
    // Stored as a number: 0 and 1 name members of GameStart, and any other is refused.
    fields.Field("_gameStart", _gameStart);
    fields.Field("EnemyBlinkSaturation", EnemyBlinkSaturation, unit);
    fields.Field("EnemyBlinkValue", EnemyBlinkValue, unit);
    fields.Field("monsterPrefab", monsterPrefab);
    fields.Field("enemyPrefab", enemyPrefab);
    fields.Field("ragdoll", ragdoll);
    fields.Field("FloatingTextPref", FloatingTextPref);
    fields.Field("bulletPrefab", bulletPrefab);
    fields.Field("FX_GetWeapon", FX_GetWeapon);
    fields.Field("FX_UiWeaponUpgrade", FX_UiWeaponUpgrade);
    fields.Field("FX_Hit", FX_Hit);
    fields.Field("FX_HitLaserSword", FX_HitLaserSword);
    fields.Field("FX_ExplosionFlareGun", FX_ExplosionFlareGun);
    // A list of paths, taken whole or not at all: one entry that is not a text keeps the default
    // list.
    fields.Field("FX_Blobs", FX_Blobs);
    fields.Field("UiWeaponCellBgNeitralColor", UiWeaponCellBgNeitralColor);
    fields.Field("UiMeleeBgColor", UiMeleeBgColor);
    fields.Field("UiRangeBgColor", UiRangeBgColor);
    fields.Field("hpShow", hpShow);
    fields.Field("hitMoneyShow", hitMoneyShow);
    fields.Field("onBlink_OffHitFx", onBlink_OffHitFx);
}

/*
 * Resolves the data and round managers and takes the upgrades configuration from MConfig, or null
 * when there is no MConfig.
 */
#include "gameplay/economy/m_upgrades.h"

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "common/managers/managers.h"

using Vessmark::Common::Managers;

engine::Task<> MUpgrades::ManagerInitialization() {
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    engine::Ref<MConfig> config = co_await Managers::ResolveAsync<MConfig>();
    _upgrades = config ? config->Upgrades() : nullptr;
}

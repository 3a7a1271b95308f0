#pragma once

#include "common/managers/manager.h"
#include "engine/core/ref.h"

class MData;
class MGame;
class UpgradesConfig;

// The upgrades manager; it offers no operation yet and registers like every manager.
class MUpgrades final : public Vessmark::Common::Manager<MUpgrades> {
protected:
    engine::Task<> ManagerInitialization() override;

private:
    engine::Ref<MData> _data;
    engine::Ref<MGame> _game;
    UpgradesConfig* _upgrades = nullptr;
};

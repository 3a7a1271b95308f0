#pragma once

#include "common/managers/manager.h"
#include "engine/core/ref.h"

namespace engine {
class Transform;
}
class MConfig;
class MData;
class MGame;
class MRateUs;
class MWorld;
namespace Vessmark::Common {
class MPool;
}
namespace Vessmark::Gui {
class MGui;
}

// The pooled one-shot particle effects. For now it only takes its place among the managers: it
// waits for the managers it uses and registers; it plays no effect yet.
class MParticles final : public Vessmark::Common::Manager<MParticles> {
public:
    // The pick-up effect of a weapon reaching the unit at `unit`; there is no effect to play yet.
    void FX_GetWeapon(engine::Transform& unit);

protected:
    engine::Task<> ManagerInitialization() override;

private:
    engine::Ref<MGame> _game;
    engine::Ref<MWorld> _world;
    engine::Ref<MData> _data;
    engine::Ref<MRateUs> _rateUs;
    engine::Ref<Vessmark::Gui::MGui> _gui;
    engine::Ref<MConfig> _config;
    engine::Ref<Vessmark::Common::MPool> _pool;
};

#pragma once

#include "common/managers/manager.h"
#include "engine/core/ref.h"

class MData;
class MGame;
class MWorld;

// The scene's colour schemes. For now it only takes its place among the managers: it waits for
// the managers it follows and registers; the schemes themselves are not applied yet.
class MColorSchemes final : public Vessmark::Common::Manager<MColorSchemes> {
protected:
    engine::Task<> ManagerInitialization() override;

private:
    engine::Ref<MData> _data;
    engine::Ref<MGame> _game;
    engine::Ref<MWorld> _world;
};

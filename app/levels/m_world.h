#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "common/managers/manager.h"
#include "engine/async/task.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/observable_value.h"

class CLevelData;
class LevelsConfig;
class MConfig;
class MData;

// A level load that cannot go on: the level has no template, or its template no CLevelData.
class LevelLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Loads the level template for the player's level index and keeps exactly one copy of it in
// the scene.
class MWorld final : public Vessmark::Common::Manager<MWorld> {
public:
    static constexpr const char* kLevelsPath = "Levels/";

    // The level copy now in the scene; null before the first load and after a failed one.
    engine::rx::ObservableValue<engine::Ref<CLevelData>> CurrentLevel;
    // True from the end of a load until the next load starts or a round starts.
    engine::rx::ObservableValue<bool> LevelLoaded{false};
    // Executed in every load once the old level is gone.
    engine::rx::Command<engine::rx::Unit> LevelReloading;
    engine::rx::ObservableValue<int> KillsOnLevel{0};
    engine::rx::Command<engine::rx::Unit> BossKilled;

    // Replaces the current level by a copy of the template for MData.Level. Fails (faulting the
    // task) with std::out_of_range for an index no rule resolves and with LevelLoadError for a
    // level without a usable template; either way after an error line, with no level in the
    // scene, CurrentLevel null and LevelLoaded false.
    engine::Task<> LoadLevel();
    // The template name for a zero-based level index; see ResolveLevelIndex.
    std::string GetLevel(std::int32_t levelIndex);
    engine::Task<> ClearLevel();
    // A step between placing the copy and announcing it; does nothing.
    engine::Task<> FillLevel() { return engine::CompletedTask(); }
    static bool IsFirstLevel(std::int32_t levelIndex) { return levelIndex == 0; }

protected:
    engine::Task<> ManagerInitialization() override;

private:
    // Places a copy of the template "Levels/<name>"; null after an error line when it cannot.
    CLevelData* PlaceLevel(const std::string& name);

    engine::Ref<MData> _data;
    engine::Ref<MConfig> _config;
    LevelsConfig* _levelsConfig = nullptr;
    engine::Ref<CLevelData> _currentCLevelObject;
};

/*
 * Swaps the level copy in the scene for the one the player's stored level index selects. LoadLevel
 * drives the work: it clears the old copy, turns the index into a template name, places the
 * template and then publishes the result through CurrentLevel and LevelLoaded. A level that cannot
 * be found or placed ends in an exception, after both observables have been put in their no-level
 * state.
 */
#include "app/levels/m_world.h"

#include <fmt/format.h>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/levels/c_level_data.h"
#include "app/levels/level_index.h"
#include "app/levels/levels_config.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"

using Vessmark::Common::Managers;

engine::Task<> MWorld::ManagerInitialization() {
    LevelLoaded = false;
    _data = co_await Managers::ResolveAsync<MData>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    // Borrowed from the config manager. A null list does not stop initialization; it surfaces as
    // an exception on the first GetLevel.
    _levelsConfig = _config ? _config->Levels() : nullptr;
}

std::string MWorld::GetLevel(std::int32_t levelIndex) {
    engine::Runtime& runtime = OwningRuntime();
    if (_levelsConfig == nullptr) {
        const std::string message = "[MWorld] There is no level list";
        runtime.Log().Error(message);
        throw std::out_of_range(message);
    }
    // The index may lie past the list; the resolver then applies the config's rule, which can draw
    // from the runtime's random source.
    const std::size_t index =
        ResolveLevelIndex(*_levelsConfig, levelIndex, runtime.Rand(), runtime.Log());
    return _levelsConfig->Levels[index];
}

engine::Task<> MWorld::ClearLevel() {
    LevelLoaded = false;
    if (CLevelData* current = _currentCLevelObject.Get()) {
        OwningRuntime().Destroy(current->Owner());
    }
    return engine::CompletedTask();
}

engine::Task<> MWorld::LoadLevel() {
    co_await ClearLevel();
    LevelReloading.Execute();
    CLevelData* level = nullptr;
    try {
        if (!_data) {
            const std::string message = "[MWorld] There is no player data to read the level from";
            OwningRuntime().Log().Error(message);
            throw std::out_of_range(message);
        }
        const std::string name = GetLevel(_data->Level.Value());
        level = PlaceLevel(name);
        if (level == nullptr) {
            throw LevelLoadError(fmt::format("[MWorld] Level \"{}\" could not be loaded", name));
        }
    } catch (...) {
        // The previous copy is gone; nothing may keep pointing at it.
        _currentCLevelObject = nullptr;
        CurrentLevel = nullptr;
        throw;
    }
    // Observers of LevelLoaded can rely on CurrentLevel, because it is set first and LevelLoaded
    // turns true last.
    _currentCLevelObject = level;
    CurrentLevel = level;
    co_await FillLevel();
    LevelLoaded = true;
}

CLevelData* MWorld::PlaceLevel(const std::string& name) {
    engine::Runtime& runtime = OwningRuntime();
    const std::string path = kLevelsPath + name;
    engine::Template* levelTemplate = runtime.Assets().Load<engine::Template>(path);
    if (levelTemplate == nullptr) {
        runtime.Log().Error(
            fmt::format("[MWorld] Level \"{}\" has no template at \"{}\"", name, path));
        return nullptr;
    }
    // Tested on the template before copying, so an unusable level leaves no stray object in the
    // scene.
    if (levelTemplate->Root().GetExactComponent<CLevelData>() == nullptr) {
        runtime.Log().Error(
            fmt::format("[MWorld] The template \"{}\" has no CLevelData at its root", path));
        return nullptr;
    }
    // Needs a level list; LoadLevel ensures one by calling GetLevel first, which throws without
    // it.
    const glm::vec3 position = _levelsConfig->levelSpawnPosition;
    engine::SceneObject& copy =
        runtime.Instantiate(levelTemplate->Root(), position, glm::quat(1, 0, 0, 0));
    return copy.GetExactComponent<CLevelData>();
}

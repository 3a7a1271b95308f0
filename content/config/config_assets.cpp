/*
 * Ties each configuration class to a JSON file and a registry path, both derived from the class's
 * name. Registration stores one factory per class; the file is read when its path is first loaded.
 * AssignConfigAssets loads through the same paths to fill MConfig, so it must run after
 * RegisterConfigAssets.
 */
#include "content/config/config_assets.h"

#include <memory>
#include <string>

#include "app/config/m_config.h"
#include "app/look/color_schemes_config.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace content {

namespace {

// CoreConfig gives "Config/CoreConfig". Renaming a class therefore changes its path, and its file
// name with it.
template <class T>
std::string PathOf() {
    return "Config/" + std::string(engine::ShortTypeName<T>());
}

template <class T>
void RegisterConfig(engine::Resources& resources, engine::Logger& log,
                    const std::filesystem::path& dataDirectory) {
    const std::string name(engine::ShortTypeName<T>());
    // The factory runs later, so it copies the file path and name, which are locals here. The
    // logger is held by reference and must still be alive at that time.
    resources.RegisterFactory(PathOf<T>(), [&log, file = dataDirectory / (name + ".json"), name] {
        auto asset = std::make_unique<T>();
        asset->SetName(name);
        // The outcome is not tested: the object is returned either way, so a failed read still
        // yields a usable asset.
        ReadConfigFile(*asset, file, log);
        return asset;
    });
}

}  // namespace

// The path is a macro fixed at compile time, so it does not follow the program when that is moved.
std::filesystem::path DataDirectory() {
    return MB_CONTENT_DATA_DIR;
}

void RegisterConfigAssets(engine::Resources& resources, engine::Logger& log,
                          const std::filesystem::path& dataDirectory) {
    RegisterConfig<CoreConfig>(resources, log, dataDirectory);
    RegisterConfig<GameScreenIconsGrayscaleConfig>(resources, log, dataDirectory);
    RegisterConfig<EconomyConfig>(resources, log, dataDirectory);
    RegisterConfig<PlayerStatsConfig>(resources, log, dataDirectory);
    RegisterConfig<EnemyStatsConfig>(resources, log, dataDirectory);
    RegisterConfig<LevelsConfig>(resources, log, dataDirectory);
    RegisterConfig<UpgradesConfig>(resources, log, dataDirectory);
    RegisterConfig<ItemVisualConfig>(resources, log, dataDirectory);
    // Has no counterpart in AssignConfigAssets, so it is reached through its path.
    RegisterConfig<ColorSchemesConfig>(resources, log, dataDirectory);
}

// The type given to Load and the one given to PathOf must name the same class in each line, since
// the path alone decides which factory runs.
void AssignConfigAssets(MConfig& config, engine::Resources& resources) {
    config._coreConfig = resources.Load<CoreConfig>(PathOf<CoreConfig>());
    config._grayscaleConfig =
        resources.Load<GameScreenIconsGrayscaleConfig>(PathOf<GameScreenIconsGrayscaleConfig>());
    config._economyConfig = resources.Load<EconomyConfig>(PathOf<EconomyConfig>());
    config.playerStatsConfig = resources.Load<PlayerStatsConfig>(PathOf<PlayerStatsConfig>());
    config.enemyStatsConfig = resources.Load<EnemyStatsConfig>(PathOf<EnemyStatsConfig>());
    config._levelsConfig = resources.Load<LevelsConfig>(PathOf<LevelsConfig>());
    config._upgradesConfig = resources.Load<UpgradesConfig>(PathOf<UpgradesConfig>());
    config._itemVisualConfig = resources.Load<ItemVisualConfig>(PathOf<ItemVisualConfig>());
}

}  // namespace content

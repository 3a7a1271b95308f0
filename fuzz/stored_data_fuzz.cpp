// Feeds arbitrary bytes to the two readers of outside text: the saved grid ("gridData") and the
// configuration files (the tuning data of the levels, sounds and vibrations among them). The first
// byte picks the reader; the rest is the text. Besides not crashing, a grid that reads must write
// back to a text that reads as the same grid.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config/config_asset.h"
#include "app/config/core_config.h"
#include "app/config/economy_config.h"
#include "app/config/game_screen_icons_grayscale_config.h"
#include "app/config/item_visual_config.h"
#include "app/config/unit_stats_config.h"
#include "app/config/upgrades_config.h"
#include "app/data/grid_data_json.h"
#include "app/levels/levels_config.h"
#include "content/config/feedback_files.h"
#include "content/levels/level_layouts.h"
#include "engine/core/runtime.h"

namespace {

engine::Runtime* runtime = nullptr;

void FuzzGridData(std::string_view text) {
    std::string error;
    std::vector<std::string> dropped;
    const std::optional<GridData> read = ReadGridData(text, error, dropped);
    if (!read) {
        return;
    }
    const std::optional<GridData> again = ReadGridData(WriteGridData(*read), error, dropped);
    if (!again || !(*again == *read)) {
        __builtin_trap();
    }
}

template <class T>
void FuzzAsset(std::string_view text) {
    T asset;
    ReadConfigText(asset, text, "Fuzz.json", runtime->Log());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    runtime = new engine::Runtime();
    runtime->Log().SetOutputEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 12) {
        case 0:
            FuzzGridData(text);
            break;
        case 1:
            FuzzAsset<CoreConfig>(text);
            break;
        case 2:
            FuzzAsset<EconomyConfig>(text);
            break;
        case 3:
            FuzzAsset<UpgradesConfig>(text);
            break;
        case 4:
            FuzzAsset<PlayerStatsConfig>(text);
            break;
        case 5:
            FuzzAsset<ItemVisualConfig>(text);
            break;
        case 6:
            FuzzAsset<GameScreenIconsGrayscaleConfig>(text);
            break;
        case 7:
            FuzzAsset<LevelsConfig>(text);
            break;
        case 8:
            FuzzAsset<content::LevelLayoutsConfig>(text);
            break;
        case 9:
            FuzzAsset<content::SoundsFile>(text);
            break;
        case 10:
            FuzzAsset<content::VibrationsFile>(text);
            break;
        default:
            FuzzGridData(text);
            break;
    }
    return 0;
}

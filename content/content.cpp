#include "content/content.h"

#include "app/config/item_visual_config.h"
#include "content/config/config_assets.h"
#include "content/items/item_templates.h"
#include "content/levels/level_templates.h"
#include "content/look/color_scheme_materials.h"
#include "content/units/unit_templates.h"
#include "engine/core/runtime.h"
#include "engine/nav/navigation_world.h"

namespace content {

void RegisterContent(engine::Runtime& runtime) {
    RegisterContent(runtime, DataDirectory());
}

void RegisterContent(engine::Runtime& runtime, const std::filesystem::path& dataDirectory) {
    engine::Resources& resources = runtime.Assets();
    RegisterColorSchemeMaterials(resources);
    RegisterConfigAssets(resources, runtime.Log(), dataDirectory);
    engine::nav::NavigationWorld::Of(runtime).UseBakedMeshes(dataDirectory / "navmesh");
    RegisterLevelTemplates(resources);
    NameBattleLayers(runtime.LayerNames());
    RegisterUnitTemplates(resources);
    if (const auto* items = resources.Load<ItemVisualConfig>("Config/ItemVisualConfig")) {
        RegisterItemTemplates(resources, *items);
    }
}

}  // namespace content

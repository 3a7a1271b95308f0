/*
 * Sets up a runtime by calling the registration function of each content area in turn and
 * configuring navigation and the battle's physics layers. The overload that takes a folder does
 * the work, with every file location derived from that folder. Item templates come last, because
 * their paths are known only once a registered configuration has been loaded.
 */
#include "content/content.h"

#include "app/config/item_visual_config.h"
#include "content/battle/bullet_template.h"
#include "content/battle/ragdoll_template.h"
#include "content/config/config_assets.h"
#include "content/config/feedback_assets.h"
#include "content/items/item_templates.h"
#include "content/levels/level_templates.h"
#include "content/look/color_scheme_materials.h"
#include "content/screens/sprite_files.h"
#include "content/presentation/presentation_templates.h"
#include "content/units/unit_templates.h"
#include "engine/core/runtime.h"
#include "engine/nav/navigation_world.h"
#include "engine/physics/physics_world.h"

namespace content {

void RegisterContent(engine::Runtime& runtime) {
    RegisterContent(runtime, SourceContentDirectory());
}

void RegisterContent(engine::Runtime& runtime, const std::filesystem::path& contentDirectory) {
    engine::Resources& resources = runtime.Assets();
    RegisterColorSchemeMaterials(resources);
    // Must come before the load of ItemVisualConfig at the end, which depends on the factory
    // registered here.
    RegisterConfigAssets(resources, runtime.Log(), contentDirectory / "data");
    RegisterFeedbackAssets(resources, runtime.Log(), contentDirectory / "data",
                           contentDirectory / "sounds");
    RegisterSpriteFiles(resources, runtime.Log(), contentDirectory / "sprites");
    engine::nav::NavigationWorld::Of(runtime).UseBakedMeshes(contentDirectory / "data" / "navmesh");
    RegisterLevelTemplates(resources);
    NameBattleLayers(runtime.LayerNames());
    SetBattleCollisions(engine::physics::PhysicsWorld::Of(runtime));
    RegisterUnitTemplates(resources);
    RegisterBulletTemplate(resources);
    RegisterRagdollTemplate(resources);
    RegisterPresentationTemplates(resources);
    // Reads this file during registration, because it lists the paths the item templates are
    // registered under. If the load gives null, no item templates are registered and everything
    // above stays in place.
    if (const auto* items = resources.Load<ItemVisualConfig>("Config/ItemVisualConfig")) {
        RegisterItemTemplates(resources, *items);
    }
}

}  // namespace content

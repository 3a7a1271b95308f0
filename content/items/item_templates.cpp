#include "content/items/item_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "app/config/item_visual_config.h"
#include "engine/core/resources.h"

namespace content {

namespace {

void RegisterEach(engine::Resources& resources, const std::vector<AssetReference>& references) {
    for (const AssetReference& reference : references) {
        if (!reference.IsSet() || resources.Has(reference.path)) {
            continue;
        }
        const std::string name = reference.path.substr(reference.path.rfind('/') + 1);
        resources.RegisterFactory(reference.path,
                                  [name] { return std::make_unique<engine::Template>(name); });
    }
}

}  // namespace

void RegisterItemTemplates(engine::Resources& resources, const ItemVisualConfig& items) {
    RegisterEach(resources, items.meleeItems);
    RegisterEach(resources, items.rangedItems);
}

}  // namespace content

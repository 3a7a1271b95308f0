#pragma once

class ItemVisualConfig;

namespace engine {
class Resources;
}

namespace content {

// Registers a template for every grid item that `items` names (one per weapon type and level),
// each a root object named after its level, such as "Melee 3".
void RegisterItemTemplates(engine::Resources& resources, const ItemVisualConfig& items);

}  // namespace content

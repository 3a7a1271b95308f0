#pragma once

#include "app/config/enums.h"

class ItemVisualConfig;

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace content {

// Registers a template for every grid item that `items` names (one per weapon type and level),
// each a root object named after its level, such as "Melee 3", built by BuildItemView.
void RegisterItemTemplates(engine::Resources& resources, const ItemVisualConfig& items);

// Makes `root` an item view: a rectangle with a face image (the drag target), a canvas group, the
// type's item component, a drag handle and a centred level label.
void BuildItemView(engine::SceneObject& root, EWeaponType type, int level);

}  // namespace content

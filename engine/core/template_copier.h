#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object_table.h"

namespace engine {

class Component;
class SceneObject;

// Deep-copies an object tree for Runtime::Instantiate. Components are copied with their copy
// constructors; then, with the table remapping handles from the original's parts to the
// copy's, each is assigned from its original again, so that Refs inside the tree point inside
// the copy. The copy is detached and inactive until the caller places it.
class TemplateCopier {
public:
    explicit TemplateCopier(ObjectTable& table) : table_(table) {}
    std::unique_ptr<SceneObject> Copy(const SceneObject& original);

private:
    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original);
    std::unique_ptr<Component> CopyComponent(const Component& original, SceneObject& owner);

    ObjectTable& table_;
    ObjectTable::RemapTable remap_;
    std::vector<std::pair<Component*, const Component*>> copies_;
};

}  // namespace engine

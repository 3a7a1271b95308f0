/*
 * Keeps a tree in which parents own their children and scenes own the roots, and derives from it
 * which objects are active. A move takes an object out of one owning list, appends it to another,
 * stamps the scene on its whole subtree and then refreshes the cached activity. That refresh runs
 * component callbacks, parents first, and these may change the tree again, so the activation walk
 * relies on indices and weak handles rather than iterators.
 */
#include "engine/core/scene_object.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

// The Transform is stored directly rather than through Attach: a new object is inactive, so no
// activation callback is due. It must stay at index 0, because ReplaceTransform swaps the front
// component.
SceneObject::SceneObject(std::string name, Scene* scene) : name_(std::move(name)), scene_(scene) {
    auto transform = std::make_unique<Transform>();
    InstallCopying<Transform>(*transform);
    transform->owner_ = this;
    transform_ = transform.get();
    components_.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

std::unique_ptr<SceneObject> SceneObject::Make(std::string name, Scene* scene) {
    return std::unique_ptr<SceneObject>(new SceneObject(std::move(name), scene));
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& attached = *component;
    components_.push_back(std::move(component));
    // On an inactive object the component hears nothing yet; RefreshActivation reaches it once the
    // object turns active.
    if (activeInHierarchy_) {
        attached.HandleObjectActivated();
    }
}

ScopedConnection SceneObject::OnDeactivated(std::function<void()> handler) {
    // Created by the first subscriber, so RefreshActivation has to test for null before it emits.
    if (!deactivated_) {
        deactivated_ = std::make_unique<Signal<>>();
    }
    return deactivated_->ConnectScoped(std::move(handler));
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    // Under an inactive parent the computed state stays false, so the new flag is stored but no
    // callback runs.
    RefreshActivation();
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= 32) {
        OwningRuntime().Log().Error(fmt::format(
            "Layer {} of object \"{}\" is outside 0..31; kept {}", layer, name_, layer_));
        return;
    }
    layer_ = layer;
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> children;
    children.reserve(children_.size());
    for (const auto& child : children_) {
        children.push_back(child.get());
    }
    return children;
}

SceneObject& SceneObject::CreateChild(std::string name) {
    SceneObject& child = Insert(Make(std::move(name), scene_), this, scene_);
    child.layer_ = layer_;
    // Insert leaves activity alone, so the child is still inactive here and turns active only if
    // this object's cached flag is set.
    child.RefreshActivation();
    return child;
}

// Starts at the parent, so an object does not count as its own child; SetParent tests that case
// separately.
bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* object = parent_; object != nullptr; object = object->parent_) {
        if (object == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::SiblingList() const {
    if (parent_ != nullptr) {
        return parent_->children_;
    }
    if (scene_ == nullptr) {
        throw std::logic_error("a template's root object has no siblings");
    }
    return scene_->roots_;
}

std::size_t SceneObject::SiblingCount() const {
    if (parent_ == nullptr && scene_ == nullptr) {
        return 1;
    }
    return SiblingList().size();
}

int SceneObject::SiblingIndex() const {
    if (parent_ == nullptr && scene_ == nullptr) {
        return 0;
    }
    const auto& siblings = SiblingList();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (parent_ == nullptr && scene_ == nullptr) {
        return;
    }
    auto& siblings = SiblingList();
    const int from = SiblingIndex();
    // Needs a non-empty list, which holds because this object is in it. With 4 siblings, -5
    // becomes 0 and 9 becomes 3.
    const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (from < to) {
        // Moving A from 0 to 2 in A B C D rotates the first three left by one, giving B C A D.
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1,
                    siblings.begin() + to + 1);
    } else if (to < from) {
        // Moving D from 3 to 1 in A B C D rotates the last three right by one, giving A D B C.
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

SceneObject& SceneObject::Insert(std::unique_ptr<SceneObject> object, SceneObject* parent,
                                 Scene* scene) {
    SceneObject& inserted = *object;
    inserted.parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else if (scene != nullptr) {
        scene->roots_.push_back(std::move(object));
    } else {
        throw std::logic_error("an object needs a parent or a scene to hold it");
    }
    inserted.SetSubtreeScene(scene);
    return inserted;
}

std::unique_ptr<SceneObject> SceneObject::Detach() {
    auto& siblings = SiblingList();
    auto it = std::find_if(siblings.begin(), siblings.end(),
                           [this](const auto& sibling) { return sibling.get() == this; });
    // Ownership moves out before the erase, which would otherwise destroy this object. scene_ is
    // left as it was until Insert sets it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    parent_ = nullptr;
    return self;
}

void SceneObject::SetSubtreeScene(Scene* scene) {
    VisitSubtree([scene](SceneObject& object) { object.scene_ = scene; });
}

void SceneObject::FreeDead(const std::vector<SceneObject*>& destroyed) {
    // Each sibling list is swept once, so destroying many siblings costs one pass, not one
    // erase each.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (SceneObject* object : destroyed) {
        bool insideAnother = false;
        // An object below a dead ancestor is freed along with that ancestor, so its own list needs
        // no sweep.
        for (SceneObject* parent = object->parent_; parent != nullptr; parent = parent->parent_) {
            insideAnother |= !parent->IsAlive();
        }
        const bool templateRoot = object->parent_ == nullptr && object->scene_ == nullptr;
        if (!insideAnother && !templateRoot) {
            lists.push_back(&object->SiblingList());
        }
    }
    // Sorting brings equal pointers together for unique: three destroyed siblings add the same
    // list three times, and it is swept once.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // The dead leave their lists first and are freed afterwards: their members' destructors
    // (a subject completing its subscribers, say) may run code that changes the hierarchy.
    std::vector<std::unique_ptr<SceneObject>> freed;
    for (auto* list : lists) {
        // Compacts in place and keeps sibling order: with X and Y dead, A X B Y becomes A B, and X
        // and Y move to freed.
        auto kept = list->begin();
        for (auto it = list->begin(); it != list->end(); ++it) {
            if ((*it)->IsAlive()) {
                if (kept != it) {
                    *kept = std::move(*it);
                }
                ++kept;
            } else {
                freed.push_back(std::move(*it));
            }
        }
        list->erase(kept, list->end());
    }
    freed.clear();
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // Such a move would make the subtree own itself, cut off from its scene.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        OwningRuntime().Log().Error(
            fmt::format("Cannot make \"{}\" a child of itself or of its own descendant", name_));
        return;
    }
    if (parent == nullptr && scene_ == nullptr) {
        OwningRuntime().Log().Error(
            fmt::format("\"{}\" belongs to a template and cannot become a root", name_));
        return;
    }
    // World values depend on the parent, so they are read before the move.
    const glm::vec3 position = transform_->Position();
    const glm::quat rotation = transform_->Rotation();
    const glm::vec3 scale = transform_->LossyScale();

    // Detach keeps scene_, so the result does not depend on which argument is evaluated first.
    Insert(Detach(), parent, parent != nullptr ? parent->scene_ : scene_);
    transform_->WorldChanged();

    if (worldPositionStays) {
        transform_->SetPosition(position);
        transform_->SetRotation(rotation);
        const glm::vec3 parentScale =
            parent_ != nullptr ? parent_->transform_->LossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent axis gives 0
        // instead of dividing by zero.
        transform_->SetLocalScale(glm::vec3(parentScale.x != 0 ? scale.x / parentScale.x : 0,
                                            parentScale.y != 0 ? scale.y / parentScale.y : 0,
                                            parentScale.z != 0 ? scale.z / parentScale.z : 0));
    }
    // Runs last, so callbacks see the new parent and the final pose.
    RefreshActivation();
}

bool SceneObject::ComputeActiveInHierarchy() const {
    if (!activeSelf_ || destroying_) {
        return false;
    }
    if (parent_ != nullptr) {
        // Reads the parent's cached flag instead of climbing further, so a parent must be
        // refreshed before its children.
        return parent_->activeInHierarchy_;
    }
    return scene_ != nullptr && scene_->IsLoaded();
}

void SceneObject::RefreshActivation() {
    const bool active = ComputeActiveInHierarchy();
    if (active == activeInHierarchy_) {
        return;
    }
    // Set before the callbacks, so that a nested SetActive compares against the new state.
    activeInHierarchy_ = active;
    // Components added by a callback join the walk; a callback that flips this object back
    // has already run the opposite pass itself.
    for (std::size_t i = 0; i < components_.size() && activeInHierarchy_ == active; ++i) {
        Component& component = *components_[i];
        if (active) {
            component.HandleObjectActivated();
        } else {
            component.HandleObjectDeactivated();
        }
    }
    if (activeInHierarchy_ != active) {
        return;
    }
    if (!active && deactivated_ && !deactivated_->Empty()) {
        deactivated_->Emit();
        if (activeInHierarchy_ != active) {
            return;
        }
    }
    // The children as they are now, as weak handles: a callback below may move or destroy any
    // of them. Each level of the walk takes its stretch at the end of the Runtime's list and
    // gives it back when done; indices stay valid while deeper levels grow the list.
    std::vector<Ref<SceneObject>>& walk = OwningRuntime().activationWalk_;
    const std::size_t first = walk.size();
    for (const auto& child : children_) {
        walk.emplace_back(child.get());
    }
    const std::size_t end = walk.size();
    for (std::size_t i = first; i < end; ++i) {
        SceneObject* child = walk[i].Get();
        // A child moved elsewhere by a callback was already refreshed by SetParent.
        if (child != nullptr && child->parent_ == this) {
            child->RefreshActivation();
        }
    }
    // If this level began at 3 with two children, it used entries 3 and 4; deeper levels began at
    // 5 and shrank back to it.
    walk.resize(first);
}

}  // namespace engine

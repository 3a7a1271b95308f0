#pragma once

#include <cassert>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

// What a tree walk does after visiting an object.
enum class TreeWalk {
    Continue,      // on to the object's children, then its next sibling
    SkipChildren,  // on to the next sibling, past the object's children
    Stop,          // end the walk
};

// A node of a scene: a name, an active flag, a tag and a layer, an ordered list of children and
// an ordered list of components, the first of which is always its Transform. An object belongs
// to a scene, or to a template while it is kept out of every scene; only objects of a loaded
// scene are ever active in the hierarchy and see lifecycle callbacks.
class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // A layer number in [0, 32); see Layers for the names.
    int Layer() const { return layer_; }
    void SetLayer(int layer);

    // Fires each time the object stops being active in the hierarchy (deactivated itself or
    // through an ancestor, or destroyed), after its components' disabled callbacks.
    ScopedConnection OnDeactivated(std::function<void()> handler);

    Scene* OwningScene() const { return scene_; }
    bool IsInTemplate() const { return scene_ == nullptr; }

    // --- Hierarchy ---
    SceneObject* Parent() const { return parent_; }
    std::size_t ChildCount() const { return children_.size(); }
    SceneObject& Child(std::size_t index) const { return *children_.at(index); }
    std::vector<SceneObject*> Children() const;
    SceneObject& CreateChild(std::string name);
    // Moves this object under `parent` (or to the root of its scene for null), at the end of the
    // siblings. With `worldPositionStays` the world pose is kept, otherwise the local one.
    void SetParent(SceneObject* parent, bool worldPositionStays = true);
    int SiblingIndex() const;
    // Moves to `index` among the siblings (clamped); the others shift.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
    bool IsChildOf(const SceneObject& ancestor) const;

    // Visits this object and its descendants depth first, parents before children, in sibling
    // order, and returns Stop if the visitor stopped the walk. The visitor returns a TreeWalk (or
    // nothing, for Continue). For walks that run no user code: the visitor must not change the
    // tree. Nothing is allocated.
    template <class Visitor>
    TreeWalk VisitSubtree(Visitor&& visit);
    template <class Visitor>
    TreeWalk VisitSubtree(Visitor&& visit) const;

    // --- Components ---
    Transform& GetTransform() const { return *transform_; }
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    std::size_t ComponentCount() const { return components_.size(); }
    Component& ComponentAt(std::size_t index) const { return *components_.at(index); }

    // The first component that is a T (subclasses count), or null.
    template <class T>
    T* GetComponent() const;
    // The first component whose class is exactly T, or null.
    template <class T>
    T* GetExactComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then each ancestor in turn.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Replaces the Transform by a subclass (a rect transform, say), keeping the local pose.
    template <class T>
    T& ReplaceTransform();

private:
    friend class Scene;
    friend class SceneManager;
    friend class Runtime;
    friend class TemplateCopier;
    friend class Template;

    SceneObject(std::string name, Scene* scene);
    static std::unique_ptr<SceneObject> Make(std::string name, Scene* scene);

    template <class T>
    static void InstallCopying(Component& component);
    template <class T>
    static void AnnounceConcreteClass(T& component);
    void Attach(std::unique_ptr<Component> component);

    // --- Tree operations: the only writers of parents, child lists, scenes and scene roots ---
    // Appends a detached object under `parent`, or among the roots of `scene` for a null
    // parent (a template's object has neither), and gives its subtree the new scene.
    static SceneObject& Insert(std::unique_ptr<SceneObject> object, SceneObject* parent,
                               Scene* scene);
    // Takes this object out of its parent's children or its scene's roots.
    std::unique_ptr<SceneObject> Detach();
    void SetSubtreeScene(Scene* scene);
    // Takes the dead objects of the lists that hold `destroyed` out of those lists, then frees
    // them; objects inside another dead object go with it.
    static void FreeDead(const std::vector<SceneObject*>& destroyed);

    template <class Node, class Visitor>
    static TreeWalk Visit(Node& node, Visitor& visit);

    bool ComputeActiveInHierarchy() const;
    // Brings the cached hierarchy activity up to date, running created/enabled or disabled
    // callbacks for this object and its descendants, parents first.
    void RefreshActivation();
    std::size_t SiblingCount() const;
    std::vector<std::unique_ptr<SceneObject>>& SiblingList() const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    Scene* scene_;
    SceneObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::unique_ptr<Signal<>> deactivated_;
};

// --- template definitions ---

// A component base that needs to know the most-derived class it was made as (to inspect that
// class at compile time) declares `template <class Concrete> void OnMadeAs();` and befriends
// SceneObject. It is called right after each construction, by AddComponent and by template
// copies, before any lifecycle callback.
template <class T>
void SceneObject::AnnounceConcreteClass(T& component) {
    if constexpr (requires { component.template OnMadeAs<T>(); }) {
        component.template OnMadeAs<T>();
    }
}

template <class T>
void SceneObject::InstallCopying(Component& component) {
    if constexpr (std::is_copy_constructible_v<T>) {
        component.clone_ = [](const Component& original) -> std::unique_ptr<Component> {
            auto copy = std::make_unique<T>(static_cast<const T&>(original));
            AnnounceConcreteClass<T>(*copy);
            return copy;
        };
    }
    if constexpr (std::is_copy_assignable_v<T>) {
        component.assign_ = [](Component& copy, const Component& original) {
            static_cast<T&>(copy) = static_cast<const T&>(original);
        };
    }
}

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
    static_assert(!std::is_base_of_v<Transform, T>, "use ReplaceTransform for transforms");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    AnnounceConcreteClass<T>(added);
    InstallCopying<T>(added);
    Attach(std::move(component));
    return added;
}

template <class T>
T* SceneObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T* SceneObject::GetExactComponent() const {
    for (const auto& component : components_) {
        if (typeid(*component) == typeid(T)) {
            return static_cast<T*>(component.get());
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            found.push_back(match);
        }
    }
    return found;
}

template <class Node, class Visitor>
TreeWalk SceneObject::Visit(Node& node, Visitor& visit) {
    TreeWalk next = TreeWalk::Continue;
    if constexpr (std::is_void_v<std::invoke_result_t<Visitor&, Node&>>) {
        visit(node);
    } else {
        next = visit(node);
    }
    if (next != TreeWalk::Continue) {
        return next == TreeWalk::Stop ? TreeWalk::Stop : TreeWalk::Continue;
    }
    // By index, so that a visitor breaking the rule reads no freed storage of the list.
    [[maybe_unused]] const std::size_t childCount = node.children_.size();
    for (std::size_t i = 0; i < node.children_.size(); ++i) {
        if (Visit(static_cast<Node&>(*node.children_[i]), visit) == TreeWalk::Stop) {
            return TreeWalk::Stop;
        }
        assert(node.children_.size() == childCount && "a tree walk's visitor changed the tree");
    }
    return TreeWalk::Continue;
}

template <class Visitor>
TreeWalk SceneObject::VisitSubtree(Visitor&& visit) {
    return Visit(*this, visit);
}

template <class Visitor>
TreeWalk SceneObject::VisitSubtree(Visitor&& visit) const {
    return Visit(*this, visit);
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    VisitSubtree([&](const SceneObject& object) {
        if (!includeInactive && !object.activeInHierarchy_) {
            return TreeWalk::SkipChildren;
        }
        found = object.GetComponent<T>();
        return found != nullptr ? TreeWalk::Stop : TreeWalk::Continue;
    });
    return found;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    VisitSubtree([&](const SceneObject& object) {
        if (!includeInactive && !object.activeInHierarchy_) {
            return TreeWalk::SkipChildren;
        }
        for (const auto& component : object.components_) {
            if (auto* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return TreeWalk::Continue;
    });
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent(bool includeInactive) const {
    for (const SceneObject* object = this; object != nullptr; object = object->parent_) {
        if (!includeInactive && !object->activeInHierarchy_) {
            continue;
        }
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
T& SceneObject::ReplaceTransform() {
    static_assert(std::is_base_of_v<Transform, T>);
    auto replacement = std::make_unique<T>();
    replacement->owner_ = this;
    replacement->localPosition_ = transform_->localPosition_;
    replacement->localRotation_ = transform_->localRotation_;
    replacement->localScale_ = transform_->localScale_;
    // The children's caches were built on the old transform; they are stale with the new one.
    transform_->WorldChanged();
    replacement->worldVersion_ = transform_->worldVersion_ + 1;
    InstallCopying<T>(*replacement);
    T& installed = *replacement;
    components_.front()->MarkDead();
    components_.front() = std::move(replacement);
    transform_ = &installed;
    return installed;
}

}  // namespace engine

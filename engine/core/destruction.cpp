#include <algorithm>
#include <functional>

#include "engine/core/runtime.h"

namespace engine {

namespace {

void ForEachInSubtree(SceneObject& root, const std::function<void(SceneObject&)>& visit) {
    visit(root);
    for (SceneObject* child : root.Children()) {
        ForEachInSubtree(*child, visit);
    }
}

std::vector<Ref<SceneObject>> SubtreeParentsFirst(SceneObject& root) {
    std::vector<Ref<SceneObject>> objects;
    ForEachInSubtree(root, [&](SceneObject& object) { objects.emplace_back(&object); });
    return objects;
}

}  // namespace

void Runtime::Destroy(Object& object) {
    if (object.IsAlive()) {
        destroyQueue_.emplace_back(&object);
    }
}

void Runtime::DestroyImmediate(Object& object) {
    if (!object.IsAlive()) {
        return;
    }
    if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
        DestroyObjectNow(*sceneObject, true);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        DestroyComponentNow(*component);
    } else {
        // Assets belong to the resource registry; what else is destroyed here is only emptied.
        object.MarkDead();
    }
    if (!loop_.InCallback()) {
        FreeDetached();
    }
}

void Runtime::FreeDetached() {
    // Destructors may destroy more; each round frees what the one before left.
    while (!detached_.empty()) {
        std::vector<std::unique_ptr<Object>> batch = std::move(detached_);
        detached_.clear();
        batch.clear();
    }
}

void Runtime::ProcessDestroyQueue() {
    // Callbacks and destructors may ask for more destruction; it happens in the same pass.
    while (!destroyQueue_.empty() || !detached_.empty()) {
        std::vector<Ref<Object>> batch = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const Ref<Object>& object : batch) {
            if (!object) {
                continue;
            }
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object.Get())) {
                DestroyObjectNow(*sceneObject, false);
            } else {
                DestroyImmediate(*object);
            }
        }
        FreeDestroyedObjects();
        FreeDetached();
    }
}

void Runtime::FreeDestroyedObjects() {
    // Each sibling list is swept once, so destroying many siblings costs one pass, not one
    // erase each. Objects inside another destroyed object go with it.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (SceneObject* object : destroyedNotFreed_) {
        bool insideAnother = false;
        for (SceneObject* parent = object->parent_; parent != nullptr; parent = parent->parent_) {
            insideAnother |= !parent->IsAlive();
        }
        const bool templateRoot = object->parent_ == nullptr && object->scene_ == nullptr;
        if (!insideAnother && !templateRoot) {
            lists.push_back(&object->SiblingList());
        }
    }
    destroyedNotFreed_.clear();
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // The dead leave their lists first and are freed afterwards: their members' destructors
    // (a subject completing its subscribers, say) may run code that changes the hierarchy.
    std::vector<std::unique_ptr<SceneObject>> freed;
    for (auto* list : lists) {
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

void Runtime::DestroyObjectNow(SceneObject& object, bool freeNow) {
    if (object.destroying_) {
        return;
    }
    {
        // Nothing destroyed by the callbacks is freed before this pass is through.
        const FrameLoop::CallbackScope inCallback(loop_);
        // Parts destroyed earlier in the same pass read as null here; they are already done.
        const std::vector<Ref<SceneObject>> subtree = SubtreeParentsFirst(object);
        for (const Ref<SceneObject>& part : subtree) {
            if (part) {
                part->destroying_ = true;
            }
        }
        object.RefreshActivation();
        for (const Ref<SceneObject>& ref : subtree) {
            // A callback may destroy an ancestor at once, which kills this part mid-way; its
            // memory stays and the components it reached already are skipped.
            SceneObject* part = ref.Get();
            for (std::size_t i = 0; part != nullptr && i < part->components_.size(); ++i) {
                part->components_[i]->HandleDestroy();
            }
        }
        // Whatever the callbacks added below the object goes with it.
        ForEachInSubtree(object, [](SceneObject& part) {
            for (auto& component : part.components_) {
                component->MarkDead();
            }
            part.MarkDead();
        });
    }
    if (!freeNow) {
        destroyedNotFreed_.push_back(&object);
        return;
    }
    // Objects of the running destroy pass that are about to be freed with this one leave its
    // list first.
    std::erase_if(destroyedNotFreed_, [&object](SceneObject* waiting) {
        return waiting == &object || waiting->IsChildOf(object);
    });
    if (object.parent_ == nullptr && object.scene_ == nullptr) {
        // A template's root: the template owns the memory.
        return;
    }
    detached_.push_back(object.DetachFromOwner());
}

void Runtime::DestroyComponentNow(Component& component) {
    SceneObject& owner = component.Owner();
    if (&component == &owner.GetTransform()) {
        log_.Error(fmt::format("The Transform of \"{}\" cannot be destroyed; destroy the object",
                               owner.Name()));
        return;
    }
    if (owner.destroying_) {
        // It goes with its object, whose destroy pass is running.
        return;
    }
    {
        const FrameLoop::CallbackScope inCallback(loop_);
        component.HandleDestroy();
    }
    if (!component.IsAlive()) {
        // A callback destroyed the object, and the component went with it.
        return;
    }
    component.MarkDead();
    auto& components = owner.components_;
    for (auto it = components.begin(); it != components.end(); ++it) {
        if (it->get() == &component) {
            // Out of the list before its destructor runs, which may add to the list.
            detached_.push_back(std::move(*it));
            components.erase(it);
            return;
        }
    }
}

}  // namespace engine

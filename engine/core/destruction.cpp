#include <fmt/format.h>

#include <algorithm>

#include "engine/core/runtime.h"

namespace engine {

namespace {

// The subtree's living objects, parents first.
std::vector<Ref<SceneObject>> LivingParts(SceneObject& root) {
    std::vector<Ref<SceneObject>> parts;
    root.VisitSubtree([&](SceneObject& object) {
        if (object.IsAlive()) {
            parts.emplace_back(&object);
        }
    });
    return parts;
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
    SceneObject::FreeDead(destroyedNotFreed_);
    destroyedNotFreed_.clear();
}

void Runtime::DestroyObjectNow(SceneObject& object, bool freeNow) {
    if (object.destroying_) {
        return;
    }
    {
        // Nothing destroyed by the callbacks is freed before this pass is through.
        const FrameLoop::CallbackScope inCallback(loop_);
        // Parts destroyed earlier in the same pass read as null here; they are already done.
        const std::vector<Ref<SceneObject>> subtree = LivingParts(object);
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
        // Whatever the callbacks added below the object goes with it; so does what the
        // destroying notices that marking runs add.
        for (auto parts = LivingParts(object); !parts.empty(); parts = LivingParts(object)) {
            for (const Ref<SceneObject>& part : parts) {
                SceneObject* marked = part.Get();
                if (marked == nullptr) {
                    continue;
                }
                for (std::size_t i = 0; i < marked->components_.size(); ++i) {
                    marked->components_[i]->MarkDead();
                }
                marked->MarkDead();
            }
        }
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
    if (object.Parent() == nullptr && object.IsInTemplate()) {
        // A template's root: the template owns the memory.
        return;
    }
    detached_.push_back(object.Detach());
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

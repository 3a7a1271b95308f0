#pragma once

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Vessmark::Common::GuiPooling {

// Instances of one template for small GUI items (list entries, buttons): made inactive under a
// common parent, handed out and taken back, each marked with a PoolComponent that knows its pool.
// Free instances are reused last in, first out. Instances are held by weak handle, so one
// destroyed elsewhere is never handed out again.
class Pool {
public:
    Pool(const engine::SceneObject& templateRoot, engine::Transform& parent);
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    void Allocate(int count);
    // An active instance, still under the pool's parent.
    engine::SceneObject& Spawn();
    // Spawns and moves the instance under `parent` at the identity local pose. With
    // `saveOffests` the template's rectangle offsets are copied to the instance. Null when the
    // instance has no T.
    template <class T>
    T* SpawnInParent(engine::Transform& parent, bool saveOffests = false) {
        engine::SceneObject& instance = Spawn();
        PlaceUnder(instance, parent, saveOffests);
        return instance.GetComponent<T>();
    }
    // Takes an instance back; one this pool did not hand out is left alone.
    void Unspawn(engine::SceneObject& instance);

    int FreeCount() const;
    int SpawnedCount() const;

private:
    void PlaceUnder(engine::SceneObject& instance, engine::Transform& parent, bool saveOffests);
    static void ResetLocalPose(engine::Transform& transform);

    // What the marks hold, so that a mark outliving its pool knows it.
    std::shared_ptr<Pool*> self_ = std::make_shared<Pool*>(this);
    engine::Ref<const engine::SceneObject> _template;
    engine::Ref<engine::Transform> _parent;
    std::vector<engine::Ref<engine::SceneObject>> _freeObjects;
    std::vector<engine::Ref<engine::SceneObject>> _spawnedObjects;
};

// The mark on every instance a Pool makes.
class PoolComponent final : public engine::Behaviour {
public:
    // The pool, or null once it is gone.
    Pool* OwnerPool() const;
    // Back to its pool; destroys the object when the pool is gone.
    void Unspawn();

private:
    friend class Pool;
    std::weak_ptr<Pool*> pool_;
};

}  // namespace Vessmark::Common::GuiPooling

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {

class SceneObject;
class Transform;

// A named pool of reusable instances of templates. Spawning takes a kept instance of the
// template (or makes a new one) and activates it at the asked pose; despawning deactivates it and
// keeps it for the next spawn of the same template. The pool's own object is the group that new
// instances are placed under when no parent is given.
//
// The pool lists itself in the PoolRegistry under its name when its object is created and
// leaves it when destroyed. Templates added with a preload count get that many instances then,
// each active once (so it runs created and enabled) and deactivated again; a template added
// later is preloaded at once.
//
// Instances are tracked by weak handle: one destroyed while kept or while spawned is dropped
// from the pool the next time the pool looks, and never handed out again.
class SpawnPool final : public Behaviour {
public:
    SpawnPool() = default;
    SpawnPool(const SpawnPool&) = delete;
    SpawnPool& operator=(const SpawnPool&) = delete;

    // The name set, or the object's name while none is.
    const std::string& PoolName() const;
    void SetPoolName(std::string name) { poolName_ = std::move(name); }

    // Lets the pool hand out `templateRoot` (a template's root or any scene object) and makes
    // instances until it has `preloadAmount` of them, handed out or kept. A template added
    // twice keeps its first entry and is preloaded up to the larger count.
    void AddTemplate(const SceneObject& templateRoot, int preloadAmount = 0);

    // At the template's own pose, under the pool's object. Each spawn returns the instance's
    // transform, or null after an error line when the pool cannot serve it: the pool is not
    // running (its object never active, or destroyed), the template is destroyed, or the parent
    // is destroyed or part of a template.
    Transform* Spawn(const SceneObject& templateRoot);
    // At a world pose, under `parent` (the pool's object for null).
    Transform* Spawn(const SceneObject& templateRoot, glm::vec3 position, glm::quat rotation,
                     Transform* parent = nullptr);
    // Deactivates the instance and keeps it; its parent is left as it is. An instance this pool
    // did not hand out (or already took back) is refused with an error line.
    void Despawn(Transform& instance);
    bool IsSpawned(const Transform& instance) const;
    // The first added template whose root is named `name` and still exists, or null.
    const SceneObject* FindTemplate(std::string_view name) const;

    // Live instances of the template that are out, and kept.
    int SpawnedCount(const SceneObject& templateRoot) const;
    int DespawnedCount(const SceneObject& templateRoot) const;

private:
    struct TemplateEntry {
        Ref<const SceneObject> templateRoot;
        int preloadAmount = 0;
        std::vector<Ref<SceneObject>> kept;
    };
    struct SpawnedInstance {
        Ref<SceneObject> instance;
        std::size_t entry;
    };

    void OnObjectCreated() override;
    void OnObjectDestroyed() override;

    // Why the spawn cannot be served, or null when it can.
    const char* RefusalFor(const SceneObject& templateRoot, const Transform* parent) const;

    TemplateEntry* FindEntry(const SceneObject& templateRoot);
    const TemplateEntry* FindEntry(const SceneObject& templateRoot) const;
    std::size_t EntryFor(const SceneObject& templateRoot);
    // Makes instances until the template has `preloadAmount`, out and kept together.
    void Preload(std::size_t index);
    int InstanceCount(std::size_t index) const;
    // A live kept instance, or null; destroyed ones met on the way are dropped.
    SceneObject* TakeKept(TemplateEntry& entry);
    std::vector<SpawnedInstance>::iterator FindSpawned(const SceneObject& instance);

    std::string poolName_;
    std::vector<TemplateEntry> entries_;
    std::vector<SpawnedInstance> spawned_;
    bool created_ = false;
};

}  // namespace engine

/*
 * Finds or makes the pool of a template and passes spawn calls on to it. Pools are matched by the
 * template object's identity, and the registry that owns them is a component which the Runtime's
 * service refers to by handle. Unspawn does not search the registry: the mark on the instance
 * leads to its pool.
 */
#include "common/gui_pool/gui_pool_registry.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace Vessmark::Common::GuiPooling {

namespace {

// The Runtime's registry instance.
struct RegistryInstance {
    // Turns empty when the registry's object is destroyed, which makes the next Instance call
    // build a new registry with no pools.
    engine::Ref<GuiPoolRegistry> registry;
};

engine::Runtime& CurrentRuntime() {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("the GUI item pools need a current Runtime");
    }
    return *runtime;
}

}  // namespace

GuiPoolRegistry& GuiPoolRegistry::Instance() {
    engine::Runtime& runtime = CurrentRuntime();
    RegistryInstance& held = runtime.Service<RegistryInstance>();
    if (!held.registry) {
        engine::SceneObject& object =
            runtime.CreateObject(std::string(engine::ShortTypeName<GuiPoolRegistry>()));
        held.registry = &object.AddComponent<GuiPoolRegistry>();
    }
    return *held.registry;
}

Pool& GuiPoolRegistry::GetPool(const engine::SceneObject& templateRoot) {
    GuiPoolRegistry& registry = Instance();
    // Pools whose template is gone are dropped here, on the next lookup of any template. Instances
    // they had handed out lose their pool, so unspawning one later destroys it.
    std::erase_if(registry._pools, [](const auto& entry) { return !entry.first; });
    auto found =
        std::find_if(registry._pools.begin(), registry._pools.end(),
                     [&](const auto& entry) { return entry.first.Get() == &templateRoot; });
    if (found != registry._pools.end()) {
        return *found->second;
    }
    auto pool = std::make_unique<Pool>(templateRoot, registry.GetTransform());
    // Taken before the move; it stays valid when the vector grows, because the pool itself lives
    // on the heap.
    Pool& made = *pool;
    registry._pools.emplace_back(engine::Ref<const engine::SceneObject>(&templateRoot),
                                 std::move(pool));
    return made;
}

engine::SceneObject& GuiPoolRegistry::Spawn(const engine::SceneObject& templateRoot) {
    return GetPool(templateRoot).Spawn();
}

void GuiPoolRegistry::Unspawn(engine::SceneObject& instance) {
    if (auto* mark = instance.GetComponent<PoolComponent>()) {
        mark->Unspawn();
    } else {
        CurrentRuntime().Destroy(instance);
    }
}

}  // namespace Vessmark::Common::GuiPooling

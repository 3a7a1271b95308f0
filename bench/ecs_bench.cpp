// Entity registration and its dispatch to component systems at the late update.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "bench/bench_support.h"
#include "ecs/core/entity.h"
#include "ecs/core/entity_component.h"
#include "ecs/systems/on_component_system.h"
#include "engine/core/runtime.h"

namespace {

constexpr int kEntities = 10000;
constexpr int kComponentClasses = 5;
constexpr int kSystemsPerClass = 4;

template <int N>
class CBench : public RxECS::Core::EntityComponent<CBench<N>> {};

template <int N, int K>
class SBench : public RxECS::Core::OnComponentSystem<CBench<N>> {
public:
    long registered = 0;

protected:
    void OnComponentRegistered(CBench<N>&) override { ++registered; }
    void OnComponentUnregistered(CBench<N>&) override { --registered; }
};

template <int N, int... K>
void AddSystemsOfClass(engine::SceneObject& object, std::integer_sequence<int, K...>) {
    (object.AddComponent<SBench<N, K>>(), ...);
}

template <int... N>
void AddAllSystems(engine::Runtime& runtime, std::integer_sequence<int, N...>) {
    engine::SceneObject& object = runtime.CreateObject("Systems");
    (AddSystemsOfClass<N>(object, std::make_integer_sequence<int, kSystemsPerClass>{}), ...);
}

template <int First>
void AddThreeComponents(engine::SceneObject& object) {
    object.AddComponent<CBench<First % kComponentClasses>>();
    object.AddComponent<CBench<(First + 1) % kComponentClasses>>();
    object.AddComponent<CBench<(First + 2) % kComponentClasses>>();
}

// Entity i carries three of the five classes, so it suits 12 of the 20 systems.
engine::SceneObject& MakeEntityObject(engine::Runtime& runtime, int index) {
    engine::SceneObject& object = runtime.CreateObject("Unit");
    constexpr void (*kAdders[kComponentClasses])(engine::SceneObject&) = {
        AddThreeComponents<0>, AddThreeComponents<1>, AddThreeComponents<2>, AddThreeComponents<3>,
        AddThreeComponents<4>};
    kAdders[index % kComponentClasses](object);
    return object;
}

struct World {
    World() : owned(bench::MakeQuietRuntime()), runtime(*owned) {
        AddAllSystems(runtime, std::make_integer_sequence<int, kComponentClasses>{});
        runtime.RunFrame(1.0f / 60.0f);
    }
    std::unique_ptr<engine::Runtime> owned;
    engine::Runtime& runtime;
};

// One frame in which 10,000 new objects with three components each get their entities, register
// them, and at the late update hand 120,000 registrations to the 20 systems.
void BM_RegisterAndDispatch10kEntities(benchmark::State& state) {
    World world;
    std::vector<engine::SceneObject*> objects;
    objects.reserve(kEntities);
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < kEntities; ++i) {
            objects.push_back(&MakeEntityObject(world.runtime, i));
        }
        state.ResumeTiming();
        world.runtime.RunFrame(1.0f / 60.0f);
        state.PauseTiming();
        for (engine::SceneObject* object : objects) {
            world.runtime.DestroyImmediate(*object);
        }
        objects.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_RegisterAndDispatch10kEntities)->Unit(benchmark::kMillisecond);

// The steady state: every entity recomputes an unchanged set and announces it to 20 systems.
void BM_RecomputeUnchanged10kEntities(benchmark::State& state) {
    World world;
    std::vector<RxECS::Core::Entity*> entities;
    for (int i = 0; i < kEntities; ++i) {
        MakeEntityObject(world.runtime, i);
    }
    world.runtime.RunFrame(1.0f / 60.0f);
    for (engine::SceneObject* root : world.runtime.Scenes().Active().RootObjects()) {
        if (auto* entity = root->GetComponent<RxECS::Core::Entity>()) {
            entities.push_back(entity);
        }
    }
    for (auto _ : state) {
        for (RxECS::Core::Entity* entity : entities) {
            entity->NeedToUpdateRegistration = true;
        }
        world.runtime.RunFrame(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_RecomputeUnchanged10kEntities)->Unit(benchmark::kMillisecond);

// Churn: one component class is disabled on 6,000 entities in one frame and enabled in the next,
// so four systems unregister and register each of them again.
void BM_ToggleComponentOn10kEntities(benchmark::State& state) {
    World world;
    std::vector<CBench<0>*> toggled;
    for (int i = 0; i < kEntities; ++i) {
        if (auto* component = MakeEntityObject(world.runtime, i).GetComponent<CBench<0>>()) {
            toggled.push_back(component);
        }
    }
    world.runtime.RunFrame(1.0f / 60.0f);
    bool enable = false;
    for (auto _ : state) {
        for (CBench<0>* component : toggled) {
            component->SetEnabled(enable);
        }
        world.runtime.RunFrame(1.0f / 60.0f);
        enable = !enable;
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(toggled.size()));
}
BENCHMARK(BM_ToggleComponentOn10kEntities)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

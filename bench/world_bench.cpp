// A battle's frame of navigation and physics, through the engine and in the raw libraries.
//
// N units a side stand on a grid at each end of a 40 by 40 ground and walk to the opposite
// side's spot and back for ever, crossing the other side's units in the middle. Each unit has a
// navigation agent, a capsule collider and a kinematic rigid body on its side's layer; every
// frame each unit sets its destination again (as a chasing unit does), the crowd moves, and the
// physics world steps once. The raw form makes the same Detour calls (synchronous path, crowd
// update, remaining distance) and the same Bullet step for the same agents and bodies, so the
// ratio of the two is the engine's overhead. "allocs_per_frame" counts every heap allocation
// in a measured frame, the libraries' own allocators included.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/bench_support.h"
#include "bench/raw_battle.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/nav/detour_world.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/nav_mesh_surface.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kWarmUpFrames = 200;
constexpr float kArrived = 0.3f;
constexpr int kPlayerLayer = 8;
constexpr int kEnemyLayer = 9;

// The frame's libraries allocate through the counting allocator from the start.
const bool kLibraryAllocatorsCounted = bench::CountLibraryAllocations();

glm::vec3 Spot(int side, int index) {
    return bench::BattleSpot(side, index, 14.0f);
}

engine::nav::NavMeshGeometry Ground() {
    engine::nav::NavMeshGeometry geometry;
    geometry.AddGround({0, 0, 0}, 40.0f, 40.0f);
    return geometry;
}

// Walks between its own spot and the opposite one, setting the destination every frame.
class Patrol : public engine::Behaviour {
public:
    glm::vec3 home{0.0f};
    glm::vec3 away{0.0f};
    bool outbound = true;

protected:
    void OnObjectCreated() override {
        agent_ = GetTransform().Owner().GetComponent<engine::nav::NavAgent>();
    }
    void OnObjectUpdate() override {
        if (agent_->HasPath() && agent_->RemainingDistance() < kArrived) {
            outbound = !outbound;
        }
        agent_->SetDestination(outbound ? away : home);
    }

private:
    engine::nav::NavAgent* agent_ = nullptr;
};

void BM_EngineBattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    runtime.LayerNames().SetName(kPlayerLayer, "player");
    runtime.LayerNames().SetName(kEnemyLayer, "enemy");
    auto& surface = runtime.CreateObject("Ground").AddComponent<engine::nav::NavMeshSurface>();
    surface.geometry = Ground();
    surface.BuildNavMesh();
    auto& ground = runtime.CreateObject("Floor").AddComponent<engine::physics::BoxCollider>();
    ground.SetSize({40, 1, 40});
    ground.SetCenter({0, -0.5f, 0});
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < perSide; ++i) {
            engine::SceneObject& unit = runtime.CreateObject("Unit");
            unit.SetLayer(side == 0 ? kPlayerLayer : kEnemyLayer);
            unit.GetTransform().SetPosition(Spot(side, i));
            unit.AddComponent<engine::nav::NavAgent>();
            unit.AddComponent<engine::physics::CapsuleCollider>().SetCenter({0, 1, 0});
            unit.AddComponent<engine::physics::RigidBody>().SetKinematic(true);
            auto& patrol = unit.AddComponent<Patrol>();
            patrol.home = Spot(side, i);
            patrol.away = Spot(1 - side, i);
        }
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        runtime.RunFrame(kFrame);
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        runtime.RunFrame(kFrame);
    }
    bench::ReportFrames(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_EngineBattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The same frame in Detour and Bullet alone.
void BM_RawLibrariesBattleFrame(benchmark::State& state) {
    bench::MeasureRawBattle(state, Ground(), 14.0f, kFrame, kWarmUpFrames);
}
BENCHMARK(BM_RawLibrariesBattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// One ray from inside a unit's capsule to another unit among 100, through the engine and raw.
void BM_EngineRaycastFromInsideACollider(benchmark::State& state) {
    auto owned = bench::MakeQuietRuntime();
    engine::Runtime& runtime = *owned;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 50; ++i) {
            engine::SceneObject& unit = runtime.CreateObject("Unit");
            unit.SetLayer(side == 0 ? kPlayerLayer : kEnemyLayer);
            unit.GetTransform().SetPosition(Spot(side, i));
            unit.AddComponent<engine::physics::CapsuleCollider>().SetCenter({0, 1, 0});
        }
    }
    auto& world = engine::physics::PhysicsWorld::Of(runtime);
    runtime.RunFrame(kFrame);
    const glm::vec3 from = Spot(0, 0) + glm::vec3(0, 0.5f, 0);
    const glm::vec3 to = Spot(1, 0) + glm::vec3(0, 0.5f, 0);
    const std::uint32_t mask = (1u << kPlayerLayer) | (1u << kEnemyLayer);
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        auto hit = world.Raycast(from, to - from, 1000.0f, mask);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["allocs_per_ray"] =
        benchmark::Counter(static_cast<double>(bench::AllocationCount() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineRaycastFromInsideACollider)->Unit(benchmark::kMicrosecond);

void BM_RawRayTest(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btCollisionWorld world(&dispatcher, &broadphase, &configuration);
    btCapsuleShape capsule(0.5f, 1.0f);
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 50; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(&capsule);
            const glm::vec3 spot = Spot(side, i);
            object->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(spot.x, 1.0f, spot.z)));
            world.addCollisionObject(object.get(), 1 << (8 + side), -1);
            objects.push_back(std::move(object));
        }
    }
    world.updateAabbs();
    // The raw form starts just outside the first capsule, having nothing to pass over.
    const glm::vec3 to = Spot(1, 0) + glm::vec3(0, 0.5f, 0);
    const btVector3 from(Spot(0, 0).x + 0.51f, 0.5f, Spot(0, 0).z);
    for (auto _ : state) {
        btCollisionWorld::ClosestRayResultCallback callback(from, btVector3(to.x, to.y, to.z));
        world.rayTest(from, btVector3(to.x, to.y, to.z), callback);
        benchmark::DoNotOptimize(callback.m_closestHitFraction);
    }
    for (auto& object : objects) {
        world.removeCollisionObject(object.get());
    }
}
BENCHMARK(BM_RawRayTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

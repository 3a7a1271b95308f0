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

// The frame's libraries allocate through these from the start, so that their allocations count
// (the mesh build's library is left alone: it runs before the measured frames).
const bool kLibraryAllocatorsCounted = [] {
    btAlignedAllocSetCustom([](size_t size) { return bench::CountedAllocate(size); },
                            [](void* memory) { bench::CountedFree(memory); });
    dtAllocSetCustom([](size_t size, dtAllocHint) { return bench::CountedAllocate(size); },
                     [](void* memory) { bench::CountedFree(memory); });
    return true;
}();

glm::vec3 Spot(int side, int index) {
    const float x = 14.0f - 1.5f * static_cast<float>(index / 10);
    const float z = -7.0f + 1.5f * static_cast<float>(index % 10);
    return {side == 0 ? -x : x, 0.0f, z};
}

engine::nav::NavMeshGeometry Ground() {
    engine::nav::NavMeshGeometry geometry;
    geometry.AddGround({0, 0, 0}, 40.0f, 40.0f);
    return geometry;
}

void ReportFrames(benchmark::State& state, long allocations) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["units"] = static_cast<double>(2 * state.range(0));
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
    ReportFrames(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_EngineBattleFrame)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

// The same frame in Detour and Bullet alone.
class RawBattle {
public:
    explicit RawBattle(int perSide) {
        std::string error;
        built_ = engine::nav::BuildNavMesh(Ground(), {}, error);
        crowd_.reset(dtAllocCrowd());
        crowd_->init(2 * perSide, 2.0f, built_.mesh.get());
        filter_.setIncludeFlags(1);
        world_.setGravity(btVector3(0, -9.81f, 0));
        ground_.setCollisionShape(&groundShape_);
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // The library's default filter: no pairs between static and kinematic objects.
        world_.addCollisionObject(&ground_, btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < perSide; ++i) {
                Unit unit;
                unit.home = Spot(side, i);
                unit.away = Spot(1 - side, i);
                dtCrowdAgentParams params{};
                params.radius = 0.5f;
                params.height = 2.0f;
                params.maxAcceleration = 8.0f;
                params.maxSpeed = 3.5f;
                params.collisionQueryRange = 6.0f;
                params.pathOptimizationRange = 15.0f;
                params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                                     DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
                unit.index = crowd_->addAgent(&unit.home.x, &params);
                btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, &capsule_);
                unit.body = std::make_unique<btRigidBody>(info);
                unit.body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
                unit.body->setActivationState(DISABLE_DEACTIVATION);
                unit.body->setWorldTransform(Pose(unit.home));
                world_.addRigidBody(unit.body.get());
                units_.push_back(std::move(unit));
            }
        }
    }

    ~RawBattle() {
        for (Unit& unit : units_) {
            world_.removeRigidBody(unit.body.get());
        }
        world_.removeCollisionObject(&ground_);
    }

    void Frame() {
        crowd_->update(kFrame, nullptr);
        for (Unit& unit : units_) {
            unit.remaining = Remaining(unit);
        }
        for (Unit& unit : units_) {
            if (unit.remaining < kArrived) {
                unit.outbound = !unit.outbound;
            }
            Plan(unit, unit.outbound ? unit.away : unit.home);
        }
        for (Unit& unit : units_) {
            const float* p = crowd_->getAgent(unit.index)->npos;
            unit.body->setWorldTransform(Pose({p[0], p[1], p[2]}));
        }
        world_.stepSimulation(kFrame, 0, kFrame);
    }

private:
    struct Unit {
        int index = -1;
        glm::vec3 home{0.0f};
        glm::vec3 away{0.0f};
        bool outbound = true;
        float remaining = 1e9f;
        std::unique_ptr<btRigidBody> body;
    };

    static btTransform Pose(glm::vec3 feet) {
        return btTransform(btQuaternion::getIdentity(), btVector3(feet.x, feet.y + 1.0f, feet.z));
    }

    void Plan(Unit& unit, glm::vec3 destination) {
        dtCrowdAgent* agent = crowd_->getEditableAgent(unit.index);
        const float extents[3] = {2, 4, 2};
        dtPolyRef end = 0;
        float endPoint[3];
        built_.query->findNearestPoly(&destination.x, extents, &filter_, &end, endPoint);
        int count = 0;
        built_.query->findPath(agent->corridor.getFirstPoly(), end, agent->npos, endPoint, &filter_,
                               path_, &count, 255);
        agent->corridor.setCorridor(endPoint, path_, count);
        agent->boundary.reset();
        agent->targetRef = path_[count - 1];
        dtVcopy(agent->targetPos, endPoint);
        agent->targetPathqRef = DT_PATHQ_INVALID;
        agent->targetReplan = false;
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        unit.remaining = Remaining(unit);
    }

    float Remaining(const Unit& unit) {
        const dtCrowdAgent* agent = crowd_->getAgent(unit.index);
        int points = 0;
        built_.query->findStraightPath(agent->npos, agent->corridor.getTarget(),
                                       agent->corridor.getPath(), agent->corridor.getPathCount(),
                                       straight_, nullptr, nullptr, &points, 64);
        float length = 0.0f;
        for (int i = 1; i < points; ++i) {
            length += dtVdist(&straight_[(i - 1) * 3], &straight_[i * 3]);
        }
        return length;
    }

    engine::nav::BuiltNavMesh built_;
    engine::nav::CrowdPtr crowd_;
    dtQueryFilter filter_;
    dtPolyRef path_[256];
    float straight_[64 * 3];
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
    btBoxShape groundShape_{btVector3(20, 0.5f, 20)};
    btCollisionObject ground_;
    btCapsuleShape capsule_{0.5f, 1.0f};
    std::vector<Unit> units_;
};

void BM_RawLibrariesBattleFrame(benchmark::State& state) {
    RawBattle battle(static_cast<int>(state.range(0)));
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
        battle.Frame();
    }
    const long before = bench::AllocationCount();
    for (auto _ : state) {
        battle.Frame();
    }
    ReportFrames(state, bench::AllocationCount() - before);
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

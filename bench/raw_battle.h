#pragma once

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "bench/allocation_counter.h"
#include "bench/battle_spots.h"
#include "bench/raw_dynamics_world.h"
#include "bench/straight_path_length.h"
#include "engine/nav/detour_world.h"
#include "engine/nav/nav_mesh_geometry.h"

namespace bench {

// Makes Bullet and Detour allocate through the counting allocator, so that their allocations
// count (the navigation mesh build's library is left alone: it runs before measured frames).
inline bool CountLibraryAllocations() {
    btAlignedAllocSetCustom([](size_t size) { return CountedAllocate(size); },
                            [](void* memory) { CountedFree(memory); });
    dtAllocSetCustom([](size_t size, dtAllocHint) { return CountedAllocate(size); },
                     [](void* memory) { CountedFree(memory); });
    return true;
}

// The allocations per measured frame and the units of a battle of range(0) units a side.
inline void ReportFrames(benchmark::State& state, long allocations) {
    state.counters["allocs_per_frame"] = benchmark::Counter(
        static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["units"] = static_cast<double>(2 * state.range(0));
}

// A battle's frame of navigation and physics in Detour and Bullet alone, with none of the
// engine: each walker is a crowd agent and a kinematic capsule body that walks between its home
// and away points, planning its path again every frame (as a chasing unit does); the crowd
// moves, the bodies follow their agents and the world steps once.
class RawBattle {
public:
    struct Walker {
        glm::vec3 home{0.0f};
        glm::vec3 away{0.0f};
    };

    RawBattle(const engine::nav::NavMeshGeometry& ground, const std::vector<Walker>& walkers,
              float frame)
        : frame_(frame) {
        std::string error;
        built_ = engine::nav::BuildNavMesh(ground, {}, error);
        crowd_.reset(dtAllocCrowd());
        crowd_->init(static_cast<int>(walkers.size()), 2.0f, built_.mesh.get());
        filter_.setIncludeFlags(1);
        physics_.world.setGravity(btVector3(0, -9.81f, 0));
        ground_.setCollisionShape(&groundShape_);
        ground_.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        // The library's default filter: no pairs between static and kinematic objects.
        physics_.world.addCollisionObject(
            &ground_, btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        for (const Walker& walker : walkers) {
            Unit unit;
            unit.home = walker.home;
            unit.away = walker.away;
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
            physics_.world.addRigidBody(unit.body.get());
            units_.push_back(std::move(unit));
        }
    }

    ~RawBattle() {
        for (Unit& unit : units_) {
            physics_.world.removeRigidBody(unit.body.get());
        }
        physics_.world.removeCollisionObject(&ground_);
    }

    void Frame() {
        crowd_->update(frame_, nullptr);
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
        physics_.world.stepSimulation(frame_, 0, frame_);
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
        return StraightPathLength(*built_.query, *crowd_->getAgent(unit.index), straight_);
    }

    static constexpr float kArrived = 0.3f;

    float frame_;
    engine::nav::BuiltNavMesh built_;
    engine::nav::CrowdPtr crowd_;
    dtQueryFilter filter_;
    dtPolyRef path_[256];
    float straight_[kStraightPathPoints * 3];
    RawDynamicsWorld physics_;
    btBoxShape groundShape_{btVector3(20, 0.5f, 20)};
    btCollisionObject ground_;
    btCapsuleShape capsule_{0.5f, 1.0f};
    std::vector<Unit> units_;
};

// Measures RawBattle frames for range(0) walkers a side, each walking between its BattleSpot
// and the opposite side's, after `warmUpFrames` unmeasured ones.
inline void MeasureRawBattle(benchmark::State& state, const engine::nav::NavMeshGeometry& ground,
                             float outerX, float frame, int warmUpFrames) {
    const int perSide = static_cast<int>(state.range(0));
    std::vector<RawBattle::Walker> walkers;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < perSide; ++i) {
            walkers.push_back({BattleSpot(side, i, outerX), BattleSpot(1 - side, i, outerX)});
        }
    }
    RawBattle battle(ground, walkers, frame);
    for (int i = 0; i < warmUpFrames; ++i) {
        battle.Frame();
    }
    const long before = AllocationCount();
    for (auto _ : state) {
        battle.Frame();
    }
    ReportFrames(state, AllocationCount() - before);
}

}  // namespace bench

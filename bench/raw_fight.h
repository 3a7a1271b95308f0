#pragma once

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "bench/raw_dynamics_world.h"
#include "bench/straight_path_length.h"
#include "engine/nav/detour_world.h"
#include "engine/nav/nav_mesh_geometry.h"

namespace bench {

// What a fight is made of, read off the game's own battle at its start, so that the raw form
// below does the same work: the navigation ground and its build settings, and per unit where it
// stands, whom it fights first, its agent, its body and its attack statistics.
struct FightSpec {
    struct Fighter {
        glm::vec3 position{0.0f};
        int target = -1;
        float radius = 0.5f;
        float height = 2.0f;
        float speed = 3.5f;
        float acceleration = 8.0f;
        float capsuleRadius = 0.5f;
        float capsuleHeight = 2.0f;
        float attackRange = 1.0f;
        // attackTime + delayAfterAttack, at least the game's shortest cycle.
        float attackPeriod = 1.0f;
    };
    engine::nav::NavMeshGeometry ground;
    engine::nav::NavMeshBuildSettings settings;
    std::vector<Fighter> fighters;
};

// The game's battle policy in Detour and Bullet alone, with none of the engine: each unit is a
// crowd agent with the game's agent parameters and one kinematic capsule body. A unit chasing
// its target plans its path to the target's position again every frame while the path is longer
// than its attack range; within range it stops (speed 0, velocity cleared) and attacks at once,
// then once every attack period; at an attack whose target has walked out of range it stops
// attacking and walks again (a new path): its cycle is over by then. The bodies follow their
// agents and the world steps once per frame at the fixed step. Hits change nothing: the game's
// measured battle uses hit points that never run out.
class RawFight {
public:
    RawFight(const FightSpec& spec, float frame) : frame_(frame) {
        std::string error;
        built_ = engine::nav::BuildNavMesh(spec.ground, spec.settings, error);
        float maxRadius = 0.0f;
        for (const FightSpec::Fighter& fighter : spec.fighters) {
            maxRadius = std::max(maxRadius, fighter.radius);
        }
        crowd_.reset(dtAllocCrowd());
        crowd_->init(static_cast<int>(spec.fighters.size()), maxRadius, built_.mesh.get());
        filter_.setIncludeFlags(1);
        physics_.world.setGravity(btVector3(0, -9.81f, 0));
        for (const FightSpec::Fighter& fighter : spec.fighters) {
            Unit unit;
            unit.spec = fighter;
            dtPolyRef ref = 0;
            float nearest[3];
            const float extents[3] = {2, 4, 2};
            built_.query->findNearestPoly(&fighter.position.x, extents, &filter_, &ref, nearest);
            const dtCrowdAgentParams params = Params(fighter, false);
            unit.index = crowd_->addAgent(nearest, &params);
            unit.shape = std::make_unique<btCapsuleShape>(
                fighter.capsuleRadius,
                std::max(0.0f, fighter.capsuleHeight - 2.0f * fighter.capsuleRadius));
            btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, unit.shape.get());
            unit.body = std::make_unique<btRigidBody>(info);
            unit.body->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            unit.body->setActivationState(DISABLE_DEACTIVATION);
            unit.body->setWorldTransform(Pose(fighter.position));
            physics_.world.addRigidBody(unit.body.get());
            units_.push_back(std::move(unit));
        }
        // The fight starts: everyone chases.
        for (Unit& unit : units_) {
            Chase(unit);
        }
    }

    ~RawFight() {
        for (Unit& unit : units_) {
            physics_.world.removeRigidBody(unit.body.get());
        }
    }

    RawFight(const RawFight&) = delete;
    RawFight& operator=(const RawFight&) = delete;

    // The game's frame order: the physics step, the navigation step, the units' update, their
    // timers.
    void Frame() {
        now_ += frame_;
        for (Unit& unit : units_) {
            const float* p = crowd_->getAgent(unit.index)->npos;
            unit.body->setWorldTransform(Pose({p[0], p[1], p[2]}));
        }
        physics_.world.stepSimulation(frame_, 0, frame_);
        crowd_->update(frame_, nullptr);
        for (Unit& unit : units_) {
            unit.remaining = Remaining(*crowd_->getAgent(unit.index));
        }
        for (Unit& unit : units_) {
            if (!unit.chasing) {
                continue;
            }
            if (unit.remaining > unit.spec.attackRange) {
                Plan(unit);
            } else {
                Halt(unit);
                unit.chasing = false;
                unit.attacking = true;
                unit.nextAttack = now_;
            }
        }
        for (Unit& unit : units_) {
            if (unit.attacking && now_ >= unit.nextAttack) {
                unit.nextAttack += unit.spec.attackPeriod;
                Attack(unit);
            }
        }
    }

    long PathsPlanned() const { return pathsPlanned_; }
    int MovingAgents() const {
        int moving = 0;
        for (const Unit& unit : units_) {
            const float* v = crowd_->getAgent(unit.index)->vel;
            moving += v[0] * v[0] + v[2] * v[2] > 1e-4f ? 1 : 0;
        }
        return moving;
    }

private:
    struct Unit {
        FightSpec::Fighter spec;
        int index = -1;
        bool chasing = false;
        bool attacking = false;
        double nextAttack = 0.0;
        float remaining = 0.0f;
        std::unique_ptr<btCapsuleShape> shape;
        std::unique_ptr<btRigidBody> body;
    };

    static dtCrowdAgentParams Params(const FightSpec::Fighter& fighter, bool stopped) {
        dtCrowdAgentParams params;
        std::memset(&params, 0, sizeof(params));
        params.radius = fighter.radius;
        params.height = fighter.height;
        params.maxAcceleration = fighter.acceleration;
        params.maxSpeed = stopped ? 0.0f : fighter.speed;
        params.collisionQueryRange = std::max(fighter.radius * 12.0f, 1.0f);
        params.pathOptimizationRange = std::max(fighter.radius * 30.0f, 1.0f);
        params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                             DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
        return params;
    }

    static btTransform Pose(glm::vec3 feet) {
        return btTransform(btQuaternion::getIdentity(), btVector3(feet.x, feet.y + 1.0f, feet.z));
    }

    glm::vec3 Position(const Unit& unit) const {
        const float* p = crowd_->getAgent(unit.index)->npos;
        return {p[0], p[1], p[2]};
    }

    void Chase(Unit& unit) {
        const dtCrowdAgentParams params = Params(unit.spec, false);
        crowd_->updateAgentParameters(unit.index, &params);
        unit.chasing = true;
        Plan(unit);
    }

    void Halt(Unit& unit) {
        const dtCrowdAgentParams params = Params(unit.spec, true);
        crowd_->updateAgentParameters(unit.index, &params);
        dtCrowdAgent* agent = crowd_->getEditableAgent(unit.index);
        dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
        dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
    }

    // Out of reach at an attack: no more attacks, and the unit walks again (its cycle is over).
    void Attack(Unit& unit) {
        const Unit& target = units_[static_cast<std::size_t>(unit.spec.target)];
        if (glm::distance(Position(target), Position(unit)) > unit.spec.attackRange) {
            unit.attacking = false;
            Chase(unit);
        }
    }

    void Plan(Unit& unit) {
        dtCrowdAgent* agent = crowd_->getEditableAgent(unit.index);
        const glm::vec3 destination = Position(units_[static_cast<std::size_t>(unit.spec.target)]);
        const float extents[3] = {2, 4, 2};
        dtPolyRef end = 0;
        float endPoint[3];
        built_.query->findNearestPoly(&destination.x, extents, &filter_, &end, endPoint);
        int count = 0;
        built_.query->findPath(agent->corridor.getFirstPoly(), end, agent->npos, endPoint, &filter_,
                               path_, &count, 255);
        ++pathsPlanned_;
        if (count == 0) {
            return;
        }
        agent->corridor.setCorridor(endPoint, path_, count);
        agent->boundary.reset();
        agent->partial = path_[count - 1] != end;
        agent->targetRef = path_[count - 1];
        dtVcopy(agent->targetPos, endPoint);
        agent->targetPathqRef = DT_PATHQ_INVALID;
        agent->targetReplan = false;
        agent->targetReplanTime = 0.0f;
        agent->targetState = DT_CROWDAGENT_TARGET_VALID;
        unit.remaining = Remaining(*agent);
    }

    float Remaining(const dtCrowdAgent& agent) {
        return StraightPathLength(*built_.query, agent, straight_);
    }

    float frame_;
    double now_ = 0.0;
    long pathsPlanned_ = 0;
    engine::nav::BuiltNavMesh built_;
    engine::nav::CrowdPtr crowd_;
    dtQueryFilter filter_;
    dtPolyRef path_[256];
    float straight_[kStraightPathPoints * 3];
    RawDynamicsWorld physics_;
    std::vector<Unit> units_;
};

}  // namespace bench

/*
 * Runs the navigation mesh, the Detour crowd walking on it and the path searches. Build or Clear
 * swaps the mesh, always taking the agents out before the crowd and the crowd down before the mesh
 * it points to. Each frame Update calls Step, which first reconciles agents with objects moved
 * elsewhere, then advances the crowd, then writes positions and facing back. Paths are searched at
 * once in Plan and put straight into the crowd agent. Searches share one polygon and one corner
 * buffer, so they must not run at the same time.
 */
#include "engine/nav/navigation_world.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <recastnavigation/DetourCommon.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/nav/baked_nav_mesh.h"
#include "engine/nav/detour_world.h"

namespace engine::nav {

namespace {

using detail::AgentState;

// How far around a point the mesh is searched for it: horizontally, vertically.
const glm::vec3 kAgentSearch(2.0f, 4.0f, 2.0f);

glm::vec3 ToVec(const float* v) {
    return {v[0], v[1], v[2]};
}

// Squared to spare the root, so callers compare it with squared limits. Height is left out.
float HorizontalDistanceSquared(glm::vec3 a, glm::vec3 b) {
    const float dx = a.x - b.x;
    const float dz = a.z - b.z;
    return dx * dx + dz * dz;
}

}  // namespace

NavigationWorld::NavigationWorld(Runtime& runtime)
    : runtime_(runtime), impl_(std::make_unique<Impl>(runtime)) {
    // Searches see only polygons with flag bit 1 set; a mesh whose polygons lack it would look
    // empty.
    impl_->filter.setIncludeFlags(1);
    impl_->filter.setExcludeFlags(0);
    phaseConnection_ = runtime_.Phases().Add(FramePhase::Navigation, [this] { Update(); });
}

// Defined here because destroying impl_ needs the complete Impl.
NavigationWorld::~NavigationWorld() = default;

NavigationWorld& NavigationWorld::Of(Runtime& runtime) {
    return runtime.Service<NavigationWorld>();
}

// The new mesh is made completely before the old one is touched, so a failed build leaves the
// present mesh and its walkers as they were. A baked file that cannot be used costs a warning and
// falls through to the normal build.
bool NavigationWorld::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                            ObjectHandle builder) {
    std::string error;
    BuiltNavMesh built;
    if (!impl_->bakedMeshes.empty()) {
        const auto file = BakedNavMeshFile(impl_->bakedMeshes, BakedNavMeshKey(geometry, settings));
        std::error_code ignored;
        if (std::filesystem::exists(file, ignored)) {
            built = ReadBakedNavMesh(file, error);
            if (!built.mesh) {
                runtime_.Log().Warning(fmt::format(
                    "NavigationWorld: a baked mesh was not used, the mesh is built: {}", error));
            }
        }
    }
    if (!built.mesh) {
        built = BuildNavMesh(geometry, settings, error);
    }
    if (!built.mesh) {
        runtime_.Log().Error(
            fmt::format("NavigationWorld: the navigation mesh was not built: {}", error));
        return false;
    }
    // Leave also sets each index to -1; an agent that kept its old index would be passed over by
    // Join when the new crowd fills.
    for (AgentState* state : impl_->agents) {
        impl_->Leave(*state);
    }
    impl_->crowd.reset();
    impl_->built = std::move(built);
    impl_->builder = builder;
    // The crowd's largest radius is four times the build radius but at least 2: 0.5 gives 2, 0.75
    // gives 3.
    impl_->MakeCrowd(settings.agentCapacity, std::max(settings.agentRadius * 4.0f, 2.0f));
    return true;
}

// A null builder clears whichever mesh is there; any other handle clears only the mesh built under
// it. The agents stay listed and can join a later mesh.
void NavigationWorld::Clear(ObjectHandle builder) {
    if (!impl_->built.mesh || (!builder.IsNull() && builder != impl_->builder)) {
        return;
    }
    for (AgentState* state : impl_->agents) {
        impl_->Leave(*state);
    }
    impl_->crowd.reset();
    impl_->built = {};
    impl_->builder = {};
}

bool NavigationWorld::HasMesh() const {
    return impl_->built.mesh != nullptr;
}

int NavigationWorld::PolygonCount() const {
    return impl_->built.polygons;
}

std::size_t NavigationWorld::AgentCount() const {
    return impl_->agents.size();
}

// The search reaches twice as far up and down as sideways: a radius of 1 looks 2 above and 2
// below.
std::optional<glm::vec3> NavigationWorld::SamplePosition(glm::vec3 position,
                                                         float searchRadius) const {
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!std::isfinite(searchRadius) || searchRadius < 0.0f ||
        !impl_->NearestOnMesh(position, glm::vec3(searchRadius, searchRadius * 2.0f, searchRadius),
                              ref, nearest)) {
        return std::nullopt;
    }
    return nearest;
}

// Unlike Plan, this gives no value when the end cannot be reached, which includes routes longer
// than the 255 polygons asked for. It overwrites the shared buffers although it is const.
std::optional<float> NavigationWorld::PathLength(glm::vec3 from, glm::vec3 to) const {
    Impl& impl = *impl_;
    dtPolyRef start = 0;
    dtPolyRef end = 0;
    glm::vec3 startPoint;
    glm::vec3 endPoint;
    if (!impl.NearestOnMesh(from, kAgentSearch, start, startPoint) ||
        !impl.NearestOnMesh(to, kAgentSearch, end, endPoint)) {
        return std::nullopt;
    }
    int count = 0;
    const dtStatus status =
        impl.built.query->findPath(start, end, &startPoint.x, &endPoint.x, &impl.filter, impl.path,
                                   &count, Impl::kMaxPathPolygons - 1);
    if (dtStatusFailed(status) || count == 0 || impl.path[count - 1] != end) {
        return std::nullopt;
    }
    return impl.StraightLength(&startPoint.x, &endPoint.x, impl.path, count);
}

void NavigationWorld::UseBakedMeshes(std::filesystem::path directory) {
    impl_->bakedMeshes = std::move(directory);
}

std::uint64_t NavigationWorld::PathsPlanned() const {
    return impl_->pathsPlanned;
}

// With no time passed, as in a pause, nothing is stepped, so moves made by other code are picked
// up later.
void NavigationWorld::Update() {
    const float deltaTime = runtime_.Clock().DeltaTime();
    if (impl_->crowd && deltaTime > 0.0f) {
        impl_->Step(deltaTime);
    }
}

// Narrows Detour's box search to a cylinder. With extents of 2, 4, 2 a mesh point 1.5 away in both
// x and z is refused, because 2.25 + 2.25 = 4.5 exceeds 2 * 2. The reference is tested as well,
// since the search reports success even when it finds no polygon. Callers may use `nearest` only
// after true.
bool NavigationWorld::Impl::NearestOnMesh(glm::vec3 position, glm::vec3 extents, dtPolyRef& ref,
                                          glm::vec3& nearest) const {
    if (!built.query || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z)) {
        return false;
    }
    ref = 0;
    const dtStatus status =
        built.query->findNearestPoly(&position.x, &extents.x, &filter, &ref, &nearest.x);
    // The search takes polygons whose bounds reach the box, whose nearest point may lie beyond.
    const glm::vec3 offset = glm::abs(nearest - position);
    return dtStatusSucceed(status) && ref != 0 &&
           HorizontalDistanceSquared(nearest, position) <= extents.x * extents.x &&
           offset.y <= extents.y;
}

// Expects the mesh in place and the listed agents already out of the old crowd, so that Join takes
// each of them.
void NavigationWorld::Impl::MakeCrowd(int capacity, float maxRadius) {
    crowd.reset(dtAllocCrowd());
    crowdCapacity = capacity;
    maxAgentRadius = maxRadius;
    crowd->init(capacity, maxRadius, built.mesh.get());
    for (AgentState* state : agents) {
        Join(*state);
    }
}

// Zeroing covers the fields not set below. The ranges grow with the radius: 0.5 gives a neighbour
// range of 6 and a path optimization range of 15, and neither falls below 1.
dtCrowdAgentParams NavigationWorld::Impl::ParamsOf(const NavAgent& agent) const {
    dtCrowdAgentParams params;
    std::memset(&params, 0, sizeof(params));
    params.radius = agent.Radius();
    params.height = agent.Height();
    params.maxAcceleration = agent.Acceleration();
    params.maxSpeed = agent.IsStopped() ? 0.0f : agent.Speed();
    params.collisionQueryRange = std::max(agent.Radius() * 12.0f, 1.0f);
    params.pathOptimizationRange = std::max(agent.Radius() * 30.0f, 1.0f);
    // Agents steer round each other when on a collision course; no separation force, which
    // would push apart agents standing well clear of each other.
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS |
                         DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_OBSTACLE_AVOIDANCE;
    params.obstacleAvoidanceType = 0;
    return params;
}

// Puts an agent into the crowd at the nearest mesh point; does nothing without a crowd or when it
// is already in. Step calls this every frame for agents off the mesh, so the warning is given once
// and rearmed only by a successful join.
void NavigationWorld::Impl::Join(AgentState& state) {
    if (!crowd || state.crowdIndex >= 0) {
        return;
    }
    Transform& transform = state.agent->GetTransform();
    const glm::vec3 position = transform.Position();
    dtPolyRef ref = 0;
    glm::vec3 nearest;
    if (!NearestOnMesh(position, kAgentSearch, ref, nearest)) {
        if (!state.offMeshWarned) {
            state.offMeshWarned = true;
            runtime.Log().Warning(fmt::format(
                "NavAgent on \"{}\": no navigation mesh near ({}, {}, {}); it stands still",
                state.agent->Name(), position.x, position.y, position.z));
        }
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(*state.agent);
    state.crowdIndex = crowd->addAgent(&nearest.x, &params);
    if (state.crowdIndex < 0) {
        // Full: a crowd twice the size takes every agent again, this one included.
        for (AgentState* other : agents) {
            Leave(*other);
        }
        MakeCrowd(crowdCapacity * 2, maxAgentRadius);
        return;
    }
    state.offMeshWarned = false;
    // The object's own position, not the mesh point, is noted: Step then sees no outside move, but
    // does see that the crowd's position differs and moves the object onto the mesh.
    state.written = position;
    if (state.hasPath) {
        Plan(state, state.destination);
    }
}

// The path flag and destination are kept, which lets the next Join plan the way again.
void NavigationWorld::Impl::Leave(AgentState& state) {
    if (state.crowdIndex >= 0 && crowd) {
        crowd->removeAgent(state.crowdIndex);
    }
    state.crowdIndex = -1;
}

// Searches right away instead of queuing a request with the crowd, so the path and its length are
// known on return. Each early return leaves the agent's former path untouched.
bool NavigationWorld::Impl::Plan(AgentState& state, glm::vec3 destination) {
    dtCrowdAgent* agent = crowd ? crowd->getEditableAgent(state.crowdIndex) : nullptr;
    if (agent == nullptr || !agent->active) {
        return false;
    }
    dtPolyRef end = 0;
    glm::vec3 endPoint;
    if (!NearestOnMesh(destination, kAgentSearch, end, endPoint)) {
        return false;
    }
    // The corridor's first polygon is the one the agent stands on.
    const dtPolyRef start = agent->corridor.getFirstPoly();
    int count = 0;
    const dtStatus status = built.query->findPath(start, end, agent->npos, &endPoint.x, &filter,
                                                  path, &count, kMaxPathPolygons - 1);
    // Counts searches made, failed ones included, but not calls turned away before the search.
    ++pathsPlanned;
    if (dtStatusFailed(status) || count == 0) {
        return false;
    }
    if (path[count - 1] != end) {
        // Out of reach: walk to the nearest point of the last polygon found.
        built.query->closestPointOnPoly(path[count - 1], &endPoint.x, &endPoint.x, nullptr);
    }
    // These fields put the crowd agent in the state it would have after a finished request of its
    // own: a valid target, nothing waiting in the path queue and no replan due. The boundary is
    // reset so that the walls around the agent are collected again.
    agent->corridor.setCorridor(&endPoint.x, path, count);
    agent->boundary.reset();
    agent->partial = path[count - 1] != end;
    agent->targetRef = path[count - 1];
    dtVcopy(agent->targetPos, &endPoint.x);
    agent->targetPathqRef = DT_PATHQ_INVALID;
    agent->targetReplan = false;
    agent->targetReplanTime = 0.0f;
    agent->targetState = DT_CROWDAGENT_TARGET_VALID;
    state.hasPath = true;
    state.destination = endPoint;
    state.remaining = MeasureRemaining(state);
    // A destination given to a stopped agent, or replanned when it joins, must not set it moving.
    if (state.agent->IsStopped()) {
        Halt(state);
    }
    return true;
}

// A top speed of 0 alone would let the agent brake at its acceleration: from 3.5 at 8 per second
// it would slide for about 0.44 seconds. Clearing the actual, desired and adjusted velocities
// stops it at once.
void NavigationWorld::Impl::Halt(AgentState& state) {
    dtCrowdAgent* agent = crowd ? crowd->getEditableAgent(state.crowdIndex) : nullptr;
    if (agent == nullptr) {
        return;
    }
    const dtCrowdAgentParams params = ParamsOf(*state.agent);
    crowd->updateAgentParameters(state.crowdIndex, &params);
    dtVset(agent->vel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent->nvel, 0.0f, 0.0f, 0.0f);
}

// Needs a crowd and a valid index, which callers check first. It measures from the crowd's
// position, not the object's.
float NavigationWorld::Impl::MeasureRemaining(const AgentState& state) {
    const dtCrowdAgent* agent = crowd->getAgent(state.crowdIndex);
    const dtPathCorridor& corridor = agent->corridor;
    return StraightLength(agent->npos, corridor.getTarget(), corridor.getPath(),
                          corridor.getPathCount());
}

// Adds up the legs between corners: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11. Fewer than two
// corners give 0.
float NavigationWorld::Impl::StraightLength(const float* start, const float* end,
                                            const dtPolyRef* polygons, int count) {
    int points = 0;
    built.query->findStraightPath(start, end, polygons, count, straight, nullptr, nullptr, &points,
                                  kMaxStraightPoints);
    float length = 0.0f;
    for (int i = 1; i < points; ++i) {
        length += dtVdist(&straight[(i - 1) * 3], &straight[i * 3]);
    }
    if (points == kMaxStraightPoints) {
        // More corners than the scratch holds: the rest counts as a straight line.
        length += dtVdist(&straight[(points - 1) * 3], end);
    }
    return length;
}

void NavigationWorld::Impl::Step(float deltaTime) {
    // Objects moved by other code since the last step take their agents along.
    for (AgentState* state : agents) {
        if (state->crowdIndex < 0) {
            Join(*state);
            continue;
        }
        const glm::vec3 position = state->agent->GetTransform().Position();
        // The limit is squared, so it stands for a move of 0.0001; smaller differences count as
        // rounding. A change of height alone is not noticed here.
        if (HorizontalDistanceSquared(position, state->written) > 1e-8f) {
            Leave(*state);
            Join(*state);
        }
    }
    crowd->update(deltaTime, nullptr);
    for (AgentState* state : agents) {
        if (state->crowdIndex < 0) {
            continue;
        }
        const dtCrowdAgent* agent = crowd->getAgent(state->crowdIndex);
        Transform& transform = state->agent->GetTransform();
        const glm::vec3 position = ToVec(agent->npos);
        // An agent that has not moved leaves its object's transform unwritten.
        if (HorizontalDistanceSquared(position, state->written) > 0.0f ||
            position.y != state->written.y) {
            transform.SetPosition(position);
            // Read back, so that the next step tells its own writes from moves made by others.
            state->written = transform.Position();
        }
        const glm::vec3 velocity = ToVec(agent->vel);
        // At 0.01 per second or slower the direction says little, so the object keeps its facing.
        // Height is dropped from the direction to keep it upright on slopes.
        if (state->agent->UpdateRotation() &&
            velocity.x * velocity.x + velocity.z * velocity.z > 1e-4f) {
            const glm::quat facing =
                Transform::LookRotation(glm::vec3(velocity.x, 0.0f, velocity.z));
            // The turn is capped per step: 120 degrees per second over 0.02 seconds allows 2.4
            // degrees.
            transform.SetRotation(Transform::RotateTowards(
                transform.Rotation(), facing, state->agent->AngularSpeed() * deltaTime));
        }
        // Measured once per step, after the move, so that RemainingDistance only reads a stored
        // number.
        if (state->hasPath) {
            state->remaining = MeasureRemaining(*state);
        }
    }
}

}  // namespace engine::nav

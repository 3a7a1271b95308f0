#pragma once

// The Detour side of the navigation world. Only the navigation sources include this header.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/detour_handles.h"
#include "engine/nav/nav_agent.h"
#include "engine/nav/navigation_world.h"

namespace engine::nav {

// A built mesh and its query object.
struct BuiltNavMesh {
    NavMeshPtr mesh;
    NavMeshQueryPtr query;
    int polygons = 0;
};

// Runs the mesh build; on failure `error` says which stage failed and the result is empty.
BuiltNavMesh BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                          std::string& error);

namespace detail {

struct AgentState {
    NavAgent* agent = nullptr;
    int crowdIndex = -1;
    bool hasPath = false;
    glm::vec3 destination{0.0f};
    float remaining = 0.0f;
    // The position last written to the transform, to notice moves made by others.
    glm::vec3 written{0.0f};
    bool offMeshWarned = false;
};

}  // namespace detail

struct NavigationWorld::Impl {
    static constexpr int kMaxPathPolygons = 256;
    static constexpr int kMaxStraightPoints = 64;

    explicit Impl(Runtime& runtime) : runtime(runtime) {}

    Runtime& runtime;
    BuiltNavMesh built;
    CrowdPtr crowd;
    int crowdCapacity = 0;
    float maxAgentRadius = 2.0f;
    const void* owner = nullptr;
    dtQueryFilter filter;
    std::vector<detail::AgentState*> agents;
    std::uint64_t pathsPlanned = 0;
    std::filesystem::path bakedMeshes;
    // Scratch for path searches, kept to spare allocations.
    dtPolyRef path[kMaxPathPolygons];
    float straight[kMaxStraightPoints * 3];

    void Join(detail::AgentState& state);
    void Leave(detail::AgentState& state);
    void MakeCrowd(int capacity, float maxRadius);
    dtCrowdAgentParams ParamsOf(const NavAgent& agent) const;
    bool Plan(detail::AgentState& state, glm::vec3 destination);
    void Halt(detail::AgentState& state);
    float MeasureRemaining(const detail::AgentState& state);
    // The length of the corner-to-corner path along `polygons` from start to end.
    float StraightLength(const float* start, const float* end, const dtPolyRef* polygons,
                         int count);
    bool NearestOnMesh(glm::vec3 position, glm::vec3 extents, dtPolyRef& ref,
                       glm::vec3& nearest) const;
    void Step(float deltaTime);
};

struct NavigationAccess {
    static detail::AgentState* State(const NavAgent& agent) { return agent.state_.Get(); }
    static PrivateState<detail::AgentState>& Slot(NavAgent& agent) { return agent.state_; }
    static NavigationWorld::Impl& WorldOf(Runtime& runtime) {
        return *NavigationWorld::Of(runtime).impl_;
    }
};

}  // namespace engine::nav

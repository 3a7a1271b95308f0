#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/signal.h"
#include "engine/nav/nav_mesh_geometry.h"

namespace engine {
class Runtime;
}

namespace engine::nav {

class NavAgent;
struct NavigationAccess;

// The Runtime's navigation (Runtime::Service<NavigationWorld>(), or NavigationWorld::Of): one
// navigation mesh, built at run time over the geometry of a level, and the crowd of agents that
// walk it.
//
// The agents move once a frame in FramePhase::Navigation, before any update, by the frame's
// scaled time: each steers along its path, avoids the others, and writes its position (and, if
// it turns itself, its rotation) to its object's transform. Whatever the frame's own code then
// sets, such as a unit turning to look at its target, stands until the next frame. A transform
// moved by other code since the agent last wrote it takes the agent along (it is warped there).
// Paths are found at once when a destination is set, so an agent's remaining distance is right
// in the same frame. The mesh's surface lies up to one cell height above the geometry's.
class NavigationWorld {
public:
    explicit NavigationWorld(Runtime& runtime);
    ~NavigationWorld();
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    static NavigationWorld& Of(Runtime& runtime);

    // Builds the mesh over `geometry` (world space) and puts every enabled agent on it, replacing
    // any mesh there was. On failure (no walkable surface, bad settings) logs an error line,
    // keeps the mesh there was and returns false. `owner` identifies who built it, for Clear.
    bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
               const void* owner = nullptr);
    // Removes the mesh if `owner` built it (any mesh for null); agents stand still until the next.
    void Clear(const void* owner = nullptr);
    bool HasMesh() const;
    int PolygonCount() const;

    // The point of the mesh nearest to `position` within `searchRadius` horizontally (and twice
    // that vertically), if any.
    std::optional<glm::vec3> SamplePosition(glm::vec3 position, float searchRadius = 2.0f) const;
    // The length of the path from one point of the mesh to another, if there is one.
    std::optional<float> PathLength(glm::vec3 from, glm::vec3 to) const;

    std::size_t AgentCount() const;
    // Where Build looks for a baked mesh of its geometry and settings (see baked_nav_mesh.h)
    // before it builds one; empty, the default, always builds.
    void UseBakedMeshes(std::filesystem::path directory);
    // The path searches agents made since the world was made (for benchmarks).
    std::uint64_t PathsPlanned() const;

    struct Impl;

private:
    friend struct NavigationAccess;

    void Update();

    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
    ScopedConnection phaseConnection_;
};

}  // namespace engine::nav

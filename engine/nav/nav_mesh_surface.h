#pragma once

#include "engine/core/behaviour.h"
#include "engine/nav/nav_mesh_geometry.h"

namespace engine::nav {

// The walkable surface of a level: geometry in its object's local space and the settings to
// build with. BuildNavMesh puts the mesh into the navigation world; the mesh goes again when
// the surface is disabled or destroyed (unless another surface has built one since).
class NavMeshSurface : public Behaviour {
public:
    NavMeshGeometry geometry;
    NavMeshBuildSettings settings;

    // Logs an error and returns false when there is nothing to build or the build fails.
    bool BuildNavMesh();
    // The geometry in world space, as the build takes it.
    NavMeshGeometry WorldGeometry() const;

private:
    void OnObjectDisabled() final;
};

}  // namespace engine::nav

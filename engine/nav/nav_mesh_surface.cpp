/*
 * Hands a level's geometry, moved into world space, to the navigation world, naming this surface
 * as the builder so that disabling it removes only its own mesh.
 */
#include "engine/nav/nav_mesh_surface.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/nav/navigation_world.h"

namespace engine::nav {

bool NavMeshSurface::BuildNavMesh() {
    if (geometry.Empty()) {
        OwningRuntime().Log().Error(
            fmt::format("NavMeshSurface on \"{}\": there is no geometry to build over", Name()));
        return false;
    }
    return NavigationWorld::Of(OwningRuntime()).Build(WorldGeometry(), settings, this);
}

NavMeshGeometry NavMeshSurface::WorldGeometry() const {
    NavMeshGeometry world = geometry;
    const Transform& transform = GetTransform();
    for (glm::vec3& vertex : world.vertices) {
        vertex = transform.TransformPoint(vertex);
    }
    return world;
}

// FindService may return null, and then there is no mesh to take away.
void NavMeshSurface::OnObjectDisabled() {
    if (auto* navigation = OwningRuntime().FindService<NavigationWorld>()) {
        navigation->Clear(this);
    }
}

}  // namespace engine::nav

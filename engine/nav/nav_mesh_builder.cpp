// The mesh build: the triangles are rasterised into a height field on a grid, the walkable
// spans are kept, eroded by the agent radius, split into regions, traced into polygons and
// handed to Detour as one tile.
#include <cmath>
#include <cstring>

#include <recastnavigation/DetourNavMeshBuilder.h>

#include "engine/nav/detour_world.h"

namespace engine::nav {

namespace {

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

const char* CheckSettings(const NavMeshBuildSettings& s) {
    if (!Positive(s.cellSize) || !Positive(s.cellHeight) || !Positive(s.agentHeight)) {
        return "the cell size, cell height and agent height must be finite and above 0";
    }
    if (!std::isfinite(s.agentRadius) || s.agentRadius < 0.0f || !std::isfinite(s.agentMaxClimb) ||
        s.agentMaxClimb < 0.0f) {
        return "the agent radius and climb must be finite and not negative";
    }
    // Asked as a negated range so that NaN, which fails both comparisons, is refused too.
    if (!(s.agentMaxSlopeDegrees >= 0.0f && s.agentMaxSlopeDegrees < 90.0f)) {
        return "the agent's slope must lie in [0, 90) degrees";
    }
    if (s.agentCapacity < 1) {
        return "the agent capacity must be at least 1";
    }
    return nullptr;
}

// Runs before Recast reads the arrays by index. A geometry that passes has at least one triangle
// with indices in range, hence at least one vertex for BuildNavMesh to take the address of.
const char* CheckGeometry(const NavMeshGeometry& g) {
    if (g.Empty() || g.indices.size() % 3 != 0) {
        return "the geometry needs whole triangles";
    }
    const int count = static_cast<int>(g.vertices.size());
    for (int index : g.indices) {
        if (index < 0 || index >= count) {
            return "a triangle names a vertex that does not exist";
        }
    }
    for (const glm::vec3& v : g.vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            return "a vertex is not finite";
        }
    }
    return nullptr;
}

}  // namespace

// Each step feeds the next, and each failure sets `error` and returns an empty BuiltNavMesh, so a
// null mesh tells the caller that the build failed. On success `error` is left as it was.
BuiltNavMesh BuildNavMesh(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                          std::string& error) {
    if (const char* problem = CheckSettings(settings)) {
        error = problem;
        return {};
    }
    if (const char* problem = CheckGeometry(geometry)) {
        error = problem;
        return {};
    }
    rcContext context(false);
    // Recast reads the vertices as one run of floats, x, y, z for each, so glm::vec3 has to stay
    // three packed floats.
    const float* vertices = &geometry.vertices[0].x;
    const int vertexCount = static_cast<int>(geometry.vertices.size());
    const int triangleCount = static_cast<int>(geometry.indices.size() / 3);

    rcConfig config;
    std::memset(&config, 0, sizeof(config));
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlopeDegrees;
    // Sizes in cells, rounded against the agent: height and radius go up, climb goes down. A
    // radius of 0.5 on cells of 0.2 gives 2.5, so 3 cells, and the mesh keeps about 0.6 from
    // walls.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxEdgeLen = static_cast<int>(12.0f / config.cs);
    config.maxSimplificationError = 1.3f;
    // Counted in cells: on 0.2 cells, an isolated region under 64 cells, about 2.56 square units,
    // is dropped, and one under 400 is merged into a neighbour where possible.
    config.minRegionArea = 8 * 8;
    config.mergeRegionArea = 20 * 20;
    config.maxVertsPerPoly = 6;
    config.detailSampleDist = config.cs * 6.0f;
    config.detailSampleMaxError = config.ch;
    rcCalcBounds(vertices, vertexCount, config.bmin, config.bmax);
    // Room above the highest triangle for an agent standing on it.
    config.bmax[1] += settings.agentHeight;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &config.width, &config.height);
    // Widened to long long before multiplying so that the product can't overflow int. The limit is
    // on the product, so a grid of 8192 by 2048 still passes.
    if (config.width <= 0 || config.height <= 0 ||
        static_cast<long long>(config.width) * config.height > 4096LL * 4096LL) {
        error = "the geometry's area does not fit a grid of at most 4096 by 4096 cells";
        return {};
    }

    HeightfieldPtr solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, config.width, config.height, config.bmin,
                                       config.bmax, config.cs, config.ch)) {
        error = "the height field could not be made";
        return {};
    }
    // 0 marks a triangle as unwalkable. The next call changes that only for triangles facing up
    // within the slope; the others are rasterised all the same and so act as obstacles.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangleCount), 0);
    rcMarkWalkableTriangles(&context, config.walkableSlopeAngle, vertices, vertexCount,
                            geometry.indices.data(), triangleCount, areas.data());
    if (!rcRasterizeTriangles(&context, vertices, vertexCount, geometry.indices.data(),
                              areas.data(), triangleCount, *solid, config.walkableClimb)) {
        error = "the triangles could not be rasterised";
        return {};
    }
    // The order matters: this filter can make low obstacles walkable again, and the two after it
    // take away ledges and spots without headroom, which it could otherwise undo.
    rcFilterLowHangingWalkableObstacles(&context, config.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, config.walkableHeight, config.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, config.walkableHeight, *solid);

    CompactHeightfieldPtr compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, config.walkableHeight,
                                               config.walkableClimb, *solid, *compact)) {
        error = "the compact height field could not be made";
        return {};
    }
    solid.reset();
    // Left to right: regions need the distance field, and that has to be measured after erosion.
    // Eroding first makes the mesh a surface for agent centres, with the radius already taken off.
    if (!rcErodeWalkableArea(&context, config.walkableRadius, *compact) ||
        !rcBuildDistanceField(&context, *compact) ||
        !rcBuildRegions(&context, *compact, 0, config.minRegionArea, config.mergeRegionArea)) {
        error = "the walkable regions could not be found";
        return {};
    }
    ContourSetPtr contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&context, *compact, config.maxSimplificationError,
                                      config.maxEdgeLen, *contours)) {
        error = "the region outlines could not be traced";
        return {};
    }
    PolyMeshPtr polygons(rcAllocPolyMesh());
    if (!polygons || !rcBuildPolyMesh(&context, *contours, config.maxVertsPerPoly, *polygons)) {
        error = "the polygons could not be made";
        return {};
    }
    PolyMeshDetailPtr detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&context, *polygons, *compact, config.detailSampleDist,
                                          config.detailSampleMaxError, *detail)) {
        error = "the height detail could not be made";
        return {};
    }
    // dtCreateNavMeshData refuses an empty mesh too, but its failure would be reported as too many
    // vertices.
    if (polygons->npolys == 0) {
        error = "no walkable surface is left once the agent's size is taken into account";
        return {};
    }
    for (int i = 0; i < polygons->npolys; ++i) {
        // Flag 1 is the one NavigationWorld's filter includes; a polygon left at 0 is passed over
        // by its searches.
        polygons->flags[i] = polygons->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
    }

    dtNavMeshCreateParams params;
    std::memset(&params, 0, sizeof(params));
    params.verts = polygons->verts;
    params.vertCount = polygons->nverts;
    params.polys = polygons->polys;
    params.polyAreas = polygons->areas;
    params.polyFlags = polygons->flags;
    params.polyCount = polygons->npolys;
    params.nvp = polygons->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::memcpy(params.bmin, polygons->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, polygons->bmax, sizeof(params.bmax));
    params.cs = config.cs;
    params.ch = config.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        error = "the mesh data could not be made (too many vertices for one tile?)";
        return {};
    }
    BuiltNavMesh built;
    built.mesh.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh free the buffer once it has taken it; after a failed init
    // it hasn't, so the buffer is freed here.
    if (!built.mesh || dtStatusFailed(built.mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        error = "the mesh could not be set up";
        return {};
    }
    built.query.reset(dtAllocNavMeshQuery());
    // The query keeps a plain pointer to the mesh, so the mesh must outlive it. A search that uses
    // up its 2048 nodes ends with a path to the nearest polygon reached.
    if (!built.query || dtStatusFailed(built.query->init(built.mesh.get(), 2048))) {
        error = "the mesh query could not be set up";
        return {};
    }
    built.polygons = polygons->npolys;
    return built;
}

}  // namespace engine::nav

/*
 * Appends ground rectangles and boxes as indexed triangles, each shape numbering its corners from
 * the vertex count at the time of the call, so that shapes can be added in turn to one geometry.
 */
#include "engine/nav/nav_mesh_geometry.h"

namespace engine::nav {

void NavMeshGeometry::AddGround(glm::vec3 center, float sizeX, float sizeZ) {
    const int base = static_cast<int>(vertices.size());
    const float x = sizeX * 0.5f;
    const float z = sizeZ * 0.5f;
    vertices.push_back(center + glm::vec3(-x, 0, -z));
    vertices.push_back(center + glm::vec3(-x, 0, z));
    vertices.push_back(center + glm::vec3(x, 0, z));
    vertices.push_back(center + glm::vec3(x, 0, -z));
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void NavMeshGeometry::AddBox(glm::vec3 center, glm::vec3 size) {
    const int base = static_cast<int>(vertices.size());
    const glm::vec3 h = size * 0.5f;
    // Corner 5, binary 101, lies at +x, -y, +z; the first face below, 2, 6, 7, 3, has bit 1 set
    // throughout and is the top.
    for (int i = 0; i < 8; ++i) {
        vertices.push_back(
            center + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
    }
    // Corner i has bit 0 for +x, bit 1 for +y, bit 2 for +z; each face winds counter-clockwise
    // seen from outside.
    const int faces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                             {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
    // Splits each face along its first diagonal: with a base of 8, the top gives 10, 14, 15 and
    // 10, 15, 11.
    for (const auto& face : faces) {
        indices.insert(indices.end(), {base + face[0], base + face[1], base + face[2],
                                       base + face[0], base + face[2], base + face[3]});
    }
}

}  // namespace engine::nav

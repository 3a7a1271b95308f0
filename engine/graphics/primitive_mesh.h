#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// The shapes a mesh renderer draws, in the sizes content expects: a unit box, a sphere of
// diameter 1, a capsule and a cylinder 2 high with radius 0.5 (all centred on the origin, long
// axis Y), and a 10 x 10 plane in X-Z facing up.
enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane };

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

// Triangles as index triples. Seen from the side its normals point to (x right, y up), each
// triangle runs counter-clockwise, the front face the renderer keeps; in this left-handed space
// (b - a) x (c - a) therefore points against the normals.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

MeshData BuildPrimitiveMesh(PrimitiveShape shape);

}  // namespace engine

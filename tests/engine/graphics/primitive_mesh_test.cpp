/*
 * Builds the mesh of each primitive shape and checks its geometry without a renderer. One
 * parameterised test runs per entry in the list at the end, which pairs a shape with its expected
 * half extents. It walks the vertices for size and normal length, then the triangles for winding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/graphics/primitive_mesh.h"

namespace {

using engine::PrimitiveShape;

// The half extents are measured from the origin, so they state the size and that the mesh is
// centred. A capsule of (0.5, 1, 0.5) is 2 high and 1 wide.
struct ShapeCase {
    const char* name;
    PrimitiveShape shape;
    glm::vec3 halfExtents;
};

class PrimitiveMeshTest : public ::testing::TestWithParam<ShapeCase> {};

// Every triangle must face outwards (the renderer culls the other side) and the mesh must have
// the size content places objects by.
TEST_P(PrimitiveMeshTest, TrianglesFaceOutwardsAndTheMeshHasItsSize) {
    const engine::MeshData mesh = engine::BuildPrimitiveMesh(GetParam().shape);
    ASSERT_FALSE(mesh.indices.empty());
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex sets both.
    glm::vec3 low(1e9f);
    glm::vec3 high(-1e9f);
    for (const engine::MeshVertex& vertex : mesh.vertices) {
        low = glm::min(low, vertex.position);
        high = glm::max(high, vertex.position);
        EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
    }
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const engine::MeshVertex& a = mesh.vertices[mesh.indices[i]];
        const engine::MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
        const engine::MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 cross = glm::cross(b.position - a.position, c.position - a.position);
        const glm::vec3 centroid = (a.position + b.position + c.position) / 3.0f;
        // Counter-clockwise seen from outside in a left-handed space: the cross product points
        // inwards, against the normal and (for these convex shapes) towards the centre.
        EXPECT_LT(glm::dot(cross, a.normal + b.normal + c.normal), 0.0f) << "triangle " << i / 3;
        // The plane is flat and passes through the origin: its cross products are vertical and its
        // centroids lie at height 0, so this dot product would be 0, not negative.
        if (GetParam().shape != PrimitiveShape::Plane) {
            EXPECT_LT(glm::dot(cross, centroid), 0.0f) << "triangle " << i / 3;
        }
    }
    const glm::vec3 half = GetParam().halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(high[axis], half[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(low[axis], -half[axis], 1e-4f) << "axis " << axis;
    }
}

// The last argument turns each case's name into part of the test's name, so names must be unique
// and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PrimitiveMeshTest,
    ::testing::Values(ShapeCase{"Box", PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Sphere", PrimitiveShape::Sphere, {0.5f, 0.5f, 0.5f}},
                      ShapeCase{"Capsule", PrimitiveShape::Capsule, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"Cylinder", PrimitiveShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                      ShapeCase{"Plane", PrimitiveShape::Plane, {5.0f, 0.0f, 5.0f}}),
    [](const ::testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.name); });

}  // namespace

/*
 * Generates vertices and indices for the primitive shapes. BuildPrimitiveMesh drives one
 * MeshBuilder: flat sides come from Face, round ones from Revolve along a profile that AppendArc
 * can fill, and cylinder caps from Disc. Triangles are added through Triangle, which settles the
 * winding from the vertex normals, so callers need not order corners by facing.
 */
#include "engine/graphics/primitive_mesh.h"

#include <array>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

constexpr int kSegments = 16;
// Bands from pole to pole. Keep it even: the capsule gives kRings / 2 to each half, and integer
// division would lose one of an odd count.
constexpr int kRings = 12;

struct MeshBuilder {
    MeshData mesh;

    std::uint32_t Add(glm::vec3 position, glm::vec3 normal) {
        mesh.vertices.push_back({position, normal});
        return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
    }

    // Adds the triangle wound as a front face towards its normals; slivers of no area (at the
    // poles of a revolved shape) are left out.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const MeshVertex& va = mesh.vertices[a];
        const MeshVertex& vb = mesh.vertices[b];
        const MeshVertex& vc = mesh.vertices[c];
        const glm::vec3 cross = glm::cross(vb.position - va.position, vc.position - va.position);
        // Compares the squared length, so the limit is a cross product of 1e-6. An exact zero test
        // would not do: sin(pi) in floats is slightly off zero, so the bottom pole's points do not
        // quite coincide.
        if (glm::dot(cross, cross) < 1e-12f) {
            return;
        }
        const glm::vec3 normal = va.normal + vb.normal + vc.normal;
        // The summed normals stand for the outward side. For the plane, corners (-5,0,-5),
        // (5,0,-5), (5,0,5) give a cross of (0,-100,0) against a sum of (0,3,0); the dot is -300,
        // so the order stays. A positive dot means the winding is reversed, and swapping two
        // corners flips it.
        if (glm::dot(cross, normal) > 0.0f) {
            std::swap(b, c);
        }
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }

    // Corners must follow the outline, either way round, because the split runs along the diagonal
    // a-c.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }

    // A flat rectangle around `center` facing `normal`, with the half extents `u` and `v`.
    void Face(glm::vec3 center, glm::vec3 normal, glm::vec3 u, glm::vec3 v) {
        // The four vertices are not shared with neighbouring faces, which keeps edges sharp: a box
        // has 24 vertices rather than 8.
        const std::uint32_t a = Add(center - u - v, normal);
        const std::uint32_t b = Add(center + u - v, normal);
        const std::uint32_t c = Add(center + u + v, normal);
        const std::uint32_t d = Add(center - u + v, normal);
        Quad(a, b, c, d);
    }

    // A surface of revolution about Y. Each profile point is (radius, height) with its normal
    // in the same (radial, up) plane; consecutive points are joined by a band of quads.
    struct ProfilePoint {
        float radius;
        float height;
        float normalRadial;
        float normalUp;
    };
    void Revolve(const std::vector<ProfilePoint>& profile) {
        // Indices are offset by what the mesh already holds, so parts can be added one after
        // another.
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        for (const ProfilePoint& point : profile) {
            // Runs to kSegments inclusive: the last column repeats the first one's place, so the
            // seam closes without wrapping indices. Each ring thus has 17 vertices.
            for (int j = 0; j <= kSegments; ++j) {
                const float angle = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
                const float c = std::cos(angle);
                const float s = std::sin(angle);
                Add({point.radius * c, point.height, point.radius * s},
                    glm::normalize(
                        glm::vec3(point.normalRadial * c, point.normalUp, point.normalRadial * s)));
            }
        }
        const std::uint32_t stride = kSegments + 1;
        // Written as i + 1 < size because size() - 1 would wrap around for an empty profile.
        for (std::uint32_t i = 0; i + 1 < profile.size(); ++i) {
            for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j) {
                // With first 0, i 1 and j 2, a is 19 and b is 36, giving the quad 19, 36, 37, 20.
                const std::uint32_t a = first + i * stride + j;
                const std::uint32_t b = first + (i + 1) * stride + j;
                Quad(a, b, b + 1, a + 1);
            }
        }
    }

    // A disc of `radius` at `height` facing up (+1) or down (-1).
    void Disc(float radius, float height, float facing) {
        const glm::vec3 normal(0.0f, facing, 0.0f);
        const std::uint32_t center = Add({0.0f, height, 0.0f}, normal);
        // The rim has its own vertices, since its normals point along Y while those of a
        // cylinder's side point outwards.
        const auto rim = static_cast<std::uint32_t>(mesh.vertices.size());
        for (int j = 0; j <= kSegments; ++j) {
            const float angle = glm::two_pi<float>() * static_cast<float>(j) / kSegments;
            Add({radius * std::cos(angle), height, radius * std::sin(angle)}, normal);
        }
        for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(kSegments); ++j) {
            Triangle(center, rim + j, rim + j + 1);
        }
    }
};

// Points of a half circle of `radius` around `height`, from the angle `from` to `to` measured
// from the top pole.
void AppendArc(std::vector<MeshBuilder::ProfilePoint>& profile, float radius, float height,
               float from, float to, int steps) {
    // Includes both ends, so `steps` bands need steps + 1 points.
    for (int i = 0; i <= steps; ++i) {
        const float angle = from + (to - from) * static_cast<float>(i) / static_cast<float>(steps);
        const float s = std::sin(angle);
        const float c = std::cos(angle);
        // Sine and cosine double as the unit normal. On the sphere, step 6 of 12 is the angle
        // pi/2: radius 0.5, height 0, normal (1, 0) up to rounding.
        profile.push_back({radius * s, height + radius * c, s, c});
    }
}

}  // namespace

MeshData BuildPrimitiveMesh(PrimitiveShape shape) {
    MeshBuilder builder;
    const float half = 0.5f;
    const float pi = glm::pi<float>();
    switch (shape) {
        case PrimitiveShape::Box: {
            const std::array<glm::vec3, 3> axes = {glm::vec3(1, 0, 0), glm::vec3(0, 1, 0),
                                                   glm::vec3(0, 0, 1)};
            for (int axis = 0; axis < 3; ++axis) {
                // The modulo picks the other two axes: for Z (2) they are X and Y. Both faces of
                // an axis get the same u and v, and Triangle reorders the corners where the facing
                // needs it.
                const glm::vec3 u = axes[(axis + 1) % 3] * half;
                const glm::vec3 v = axes[(axis + 2) % 3] * half;
                builder.Face(axes[axis] * half, axes[axis], u, v);
                builder.Face(-axes[axis] * half, -axes[axis], u, v);
            }
            break;
        }
        case PrimitiveShape::Plane:
            // The extents are halves, so 5 gives a side of 10.
            builder.Face({0, 0, 0}, {0, 1, 0}, {5, 0, 0}, {0, 0, 5});
            break;
        case PrimitiveShape::Sphere: {
            std::vector<MeshBuilder::ProfilePoint> profile;
            AppendArc(profile, half, 0.0f, 0.0f, pi, kRings);
            builder.Revolve(profile);
            break;
        }
        case PrimitiveShape::Capsule: {
            std::vector<MeshBuilder::ProfilePoint> profile;
            AppendArc(profile, half, 0.5f, 0.0f, pi / 2, kRings / 2);
            // Both arcs contain their equator, at heights 0.5 and -0.5. Revolve joins these two
            // neighbouring points into the straight side, so no separate cylinder is needed. The
            // poles lie at 1 and -1.
            AppendArc(profile, half, -0.5f, pi / 2, pi, kRings / 2);
            builder.Revolve(profile);
            break;
        }
        case PrimitiveShape::Cylinder:
            builder.Revolve({{half, 1.0f, 1.0f, 0.0f}, {half, -1.0f, 1.0f, 0.0f}});
            builder.Disc(half, 1.0f, 1.0f);
            builder.Disc(half, -1.0f, -1.0f);
            break;
    }
    // A member of a local object is not moved implicitly on return; without std::move both vectors
    // would be copied.
    return std::move(builder.mesh);
}

}  // namespace engine

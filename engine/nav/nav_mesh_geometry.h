#pragma once

#include <vector>

#include <glm/vec3.hpp>

namespace engine::nav {

// Triangles to build a navigation mesh over: walkable ground and the obstacles on it. Each
// triangle is three indices into the vertices; its walkable side is the one from which its
// corners run counter-clockwise.
struct NavMeshGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    // A flat rectangle facing up, `size` long in x and z around `center`.
    void AddGround(glm::vec3 center, float sizeX, float sizeZ);
    // A solid box with edges of `size` around `center`; its top is walkable when an agent fits.
    void AddBox(glm::vec3 center, glm::vec3 size);
    bool Empty() const { return indices.empty(); }
};

// How the mesh is cut out of the geometry: the grid it is sampled on and the agents it is for.
struct NavMeshBuildSettings {
    float cellSize = 0.2f;
    float cellHeight = 0.1f;
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlopeDegrees = 45.0f;
    // The most agents the crowd takes before it grows.
    int agentCapacity = 128;
};

}  // namespace engine::nav

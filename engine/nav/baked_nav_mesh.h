#pragma once

#include <filesystem>
#include <string>

#include "engine/nav/nav_mesh_geometry.h"

namespace engine::nav {

struct BuiltNavMesh;

// Navigation meshes baked when the content is made, so that loading a level reads its mesh
// instead of building it (the build is most of a level load's work). A baked mesh is found by a
// key of everything the build depends on, the geometry in world space and the settings, so a
// mesh whose content changed since it was baked is never used: it has another key, and the mesh
// is built as before.

// 16 hexadecimal digits of a 64-bit hash of the geometry and the settings.
std::string BakedNavMeshKey(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings);

// The file under `directory` that holds the mesh for `key`.
std::filesystem::path BakedNavMeshFile(const std::filesystem::path& directory,
                                       const std::string& key);

// Writes the built mesh's data; false with the reason in `error` when it cannot.
bool WriteBakedNavMesh(const BuiltNavMesh& built, const std::filesystem::path& file,
                       std::string& error);

// Builds the mesh and writes it under `directory` by its key; the file written, or empty with
// the reason in `error`.
std::filesystem::path BakeNavMesh(const NavMeshGeometry& geometry,
                                  const NavMeshBuildSettings& settings,
                                  const std::filesystem::path& directory, std::string& error);

// Reads a baked mesh; an empty result with the reason in `error` when the file is missing,
// unreadable or not a mesh.
BuiltNavMesh ReadBakedNavMesh(const std::filesystem::path& file, std::string& error);

}  // namespace engine::nav

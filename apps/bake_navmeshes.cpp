// bake-navmeshes DIR: builds the navigation mesh of every shipped level as the game places it and
// writes each into DIR under the key of its geometry and settings, for the game to read instead
// of building it at each level load. scripts/bake-navmeshes runs it on content/data/navmesh.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "app/levels/levels_config.h"
#include "app/levels/m_world.h"
#include "content/content.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/nav/baked_nav_mesh.h"
#include "engine/nav/nav_mesh_surface.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bake-navmeshes DIR\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    engine::RuntimeOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "merge-battle-bake";
    engine::Runtime runtime(options);
    runtime.Log().SetOutputEnabled(false);
    content::RegisterContent(runtime);
    const auto* levels = runtime.Assets().Load<LevelsConfig>("Config/LevelsConfig");
    if (levels == nullptr) {
        std::cerr << "bake-navmeshes: the levels configuration is missing\n";
        return 1;
    }
    std::set<std::filesystem::path> written;
    for (const std::string& name : levels->Levels) {
        auto* level = runtime.Assets().Load<engine::Template>(MWorld::kLevelsPath + name);
        if (level == nullptr) {
            std::cerr << "bake-navmeshes: level \"" << name << "\" has no template\n";
            return 1;
        }
        engine::SceneObject& copy =
            runtime.Instantiate(level->Root(), levels->levelSpawnPosition, glm::quat(1, 0, 0, 0));
        const auto* surface = copy.GetComponentInChildren<engine::nav::NavMeshSurface>(true);
        if (surface == nullptr) {
            continue;
        }
        std::string error;
        const std::filesystem::path file =
            engine::nav::BakeNavMesh(surface->WorldGeometry(), surface->settings, directory, error);
        if (file.empty()) {
            std::cerr << "bake-navmeshes: level \"" << name << "\": " << error << "\n";
            return 1;
        }
        if (written.insert(file).second) {
            std::cout << file.string() << "\n";
        }
        runtime.Destroy(copy);
        runtime.RunFrame(0.02f);
    }
    // Meshes of content that changed since they were baked are never read again: they go.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(directory, ignored)) {
        if (entry.path().extension() == ".navmesh" && !written.contains(entry.path())) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
    std::filesystem::remove_all(options.dataDir, ignored);
    return EXIT_SUCCESS;
}

#include "apps/script/object_path.h"

#include "apps/script/script.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace script {

namespace {

bool Matches(const engine::SceneObject& object, const ObjectPath& path) {
    const engine::SceneObject* at = &object;
    for (auto name = path.names.rbegin(); name != path.names.rend(); ++name) {
        if (at == nullptr || !at->IsAlive() || at->Name() != *name) {
            return false;
        }
        at = at->Parent();
    }
    return true;
}

}  // namespace

engine::SceneObject* FindObject(const engine::SceneManager& scenes, const ObjectPath& path) {
    if (path.names.empty()) {
        return nullptr;
    }
    engine::SceneObject* found = nullptr;
    for (const engine::Scene* scene : {&scenes.Active(), &scenes.Persistent()}) {
        for (std::size_t i = 0; i < scene->RootCount() && found == nullptr; ++i) {
            scene->Root(i).VisitSubtree([&](engine::SceneObject& object) {
                found = Matches(object, path) ? &object : nullptr;
                return found != nullptr ? engine::TreeWalk::Stop : engine::TreeWalk::Continue;
            });
        }
    }
    return found;
}

}  // namespace script

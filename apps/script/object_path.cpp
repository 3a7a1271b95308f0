/*
 * Finds the scene object a script path names by visiting the objects in hierarchy order and
 * testing each one's name and ancestors against the path from its end.
 */
#include "apps/script/object_path.h"

#include <string>
#include <string_view>

#include "apps/script/script.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/scene_object.h"

namespace script {

namespace {

// A copy of a template carries the template's name with "(Clone)" after it; a script may name
// either, so that "GameScreen/SafeArea/Fight" finds the shown screen's button.
bool NameMatches(const std::string& name, const std::string& wanted) {
    constexpr std::string_view kCopySuffix = "(Clone)";
    // The length test keeps longer names out: "Fight2(Clone)" has 13 characters, not the 5 + 7
    // that "Fight" calls for.
    return name == wanted || (name.size() == wanted.size() + kCopySuffix.size() &&
                              name.starts_with(wanted) && name.ends_with(kCopySuffix));
}

// Climbs one parent per name: for "SafeArea/Fight" the object must match "Fight" and its parent
// "SafeArea".
bool Matches(const engine::SceneObject& object, const ObjectPath& path) {
    const engine::SceneObject* at = &object;
    for (auto name = path.names.rbegin(); name != path.names.rend(); ++name) {
        if (at == nullptr || !at->IsAlive() || !NameMatches(at->Name(), *name)) {
            return false;
        }
        at = at->Parent();
    }
    return true;
}

}  // namespace

engine::SceneObject* FindObject(const engine::SceneManager& scenes, const ObjectPath& path) {
    // Matches accepts any object for an empty path, so the first one visited would be returned.
    if (path.names.empty()) {
        return nullptr;
    }
    engine::SceneObject* found = nullptr;
    for (const engine::Scene* scene : {&scenes.Active(), &scenes.Persistent()}) {
        // Once something is found, this condition also skips the persistent scene.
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

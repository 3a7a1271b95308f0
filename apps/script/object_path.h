#pragma once

namespace engine {
class SceneManager;
class SceneObject;
}  // namespace engine

namespace script {

struct ObjectPath;

// The object a path names: the first object, in hierarchy order, whose own name is the path's
// last name and whose nearest ancestors carry the names before it, in order. The first name need
// not be a root's. Hierarchy order is the active scene's roots in order, then the objects kept
// across scene loads, each depth first, parents before children and siblings in order. Inactive
// objects count, so that a hidden one can be expected inactive. A name also matches a template's
// copy, which carries it with "(Clone)" after it. Null when none matches.
engine::SceneObject* FindObject(const engine::SceneManager& scenes, const ObjectPath& path);

}  // namespace script

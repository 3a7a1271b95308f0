#pragma once

namespace engine {
class SceneObject;
}

namespace Vessmark::Common::GuiPooling {

// A part of a pooled GUI item that reacts to being taken from or returned to a pool.
class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawn() = 0;
    virtual void OnUnspawn() = 0;
};

// Tells every IPoolable component of `root` and its children, inactive ones included, in
// hierarchy order. The pools do not call these themselves.
class PoolableUtils {
public:
    PoolableUtils() = delete;
    static void NotifySpawn(engine::SceneObject& root);
    static void NotifyUnspawn(engine::SceneObject& root);
};

}  // namespace Vessmark::Common::GuiPooling

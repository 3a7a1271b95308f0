#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/ui/ui_vertex.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

// Rewrites the triangle stream of the graphic on its object (a shadow, an outline), while it is
// active and enabled. The modifiers of an object run in component order, each on what the one
// before left; the renderer draws the result. A modifier runs again only when its graphic's own
// stream has changed or a modifier of that object has been changed, enabled or disabled:
// subclasses call SetVerticesDirty from every setter that changes what ModifyMesh makes.
class MeshModifier : public Behaviour {
public:
    virtual void ModifyMesh(UiVertexStream& stream) = 0;
    // Changes whenever SetVerticesDirty is called; unique among all modifiers of the process.
    std::uint64_t Stamp() const { return stamp_; }

protected:
    MeshModifier();
    MeshModifier(const MeshModifier& other);
    MeshModifier& operator=(const MeshModifier& other);
    void SetVerticesDirty();
    // Sets a setting that changes what ModifyMesh makes, and marks the vertices dirty if it
    // changed.
    template <class T>
    void SetVertexSetting(T& setting, const T& value) {
        if (!(setting == value)) {
            setting = value;
            SetVerticesDirty();
        }
    }

private:
    std::uint64_t stamp_;
};

// The stream of a graphic as its object's active modifiers leave it, kept until the graphic's
// own stream or a modifier changes. A copy starts empty: what it keeps belongs to one graphic.
class ModifiedMesh {
public:
    ModifiedMesh();
    ~ModifiedMesh();
    ModifiedMesh(const ModifiedMesh&);
    ModifiedMesh& operator=(const ModifiedMesh&);

    // `base` run through the active modifiers on `object`.
    const UiVertexStream& Apply(const SceneObject& object, const UiVertexStream& base);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace engine::ui

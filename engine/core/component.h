#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Transform;

// A part of a scene object. The object owns its components; they live and die with it.
class Component : public Object {
public:
    SceneObject& Owner() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;

protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class SceneObject;
    friend class Runtime;
    friend class TemplateCopier;

    // Lifecycle entry points the object drives; only behaviours act on them.
    virtual void HandleObjectActivated() {}
    virtual void HandleObjectDeactivated() {}
    virtual void HandleDestroy() {}

    // Copying for templates, recorded when the component is added with its concrete class.
    using CloneFunction = std::unique_ptr<Component> (*)(const Component&);
    using AssignFunction = void (*)(Component&, const Component&);
    CloneFunction clone_ = nullptr;
    AssignFunction assign_ = nullptr;

    SceneObject* owner_ = nullptr;
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/object_table.h"
#include "engine/core/signal.h"

namespace engine {

class Runtime;

// Base of everything a Ref<T> can point at: scene objects, components and assets. Each object
// takes a slot in the current Runtime's table when it is constructed (copies take a new slot and
// a new id) and gives it up when it is destroyed.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // Unique for the life of the Runtime; never reused.
    int InstanceId() const { return instanceId_; }
    ObjectHandle Handle() const { return handle_; }
    Runtime& OwningRuntime() const { return *runtime_; }
    // False from the moment destruction has run its callbacks until the memory is freed.
    bool IsAlive() const { return alive_; }

    // The class of the most derived object: "MGame" and "app.MGame" style names.
    std::string_view ShortTypeName() const;
    std::string_view QualifiedTypeName() const;

    // Fires once, while the object is being destroyed, before handles to it read as empty.
    // The handler stays connected until the returned handle goes; one that was let go
    // (ScopedConnection::Release) is ended by id.
    ScopedConnection OnDestroying(std::function<void()> handler);
    void CancelOnDestroying(ConnectionId id);

protected:
    // Runs the destroying notification and empties every handle; called by the Runtime.
    void MarkDead();
    friend class Runtime;
    friend class SceneObject;
    friend class TemplateCopier;

private:
    Runtime* runtime_;
    ObjectHandle handle_;
    int instanceId_;
    bool alive_ = true;
    std::unique_ptr<Signal<>> destroying_;
};

}  // namespace engine

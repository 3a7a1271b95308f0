/*
 * Ties an object's identity to a slot in the current Runtime's table: construction registers it,
 * and MarkDead or the destructor invalidates it.
 */
#include "engine/core/object.h"

#include <stdexcept>

#include "engine/core/runtime.h"
#include "engine/core/type_name.h"

namespace engine {

namespace {

Runtime& RequireRuntime() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        throw std::logic_error("objects can only be made while a Runtime exists");
    }
    return *runtime;
}

}  // namespace

// The order relies on runtime_ being declared first, since the handle and the id are both taken
// from it.
Object::Object()
    : runtime_(&RequireRuntime()),
      handle_(runtime_->Objects().Register(this)),
      instanceId_(runtime_->Objects().NextInstanceId()) {}

// Delegates to the default constructor, so destroying handlers of the source are not carried over.
Object::Object(const Object&) : Object() {}

Object::~Object() {
    runtime_->Objects().Invalidate(handle_);
}

std::string_view Object::ShortTypeName() const {
    return NamesOf(typeid(*this)).shortName;
}

std::string_view Object::QualifiedTypeName() const {
    return NamesOf(typeid(*this)).qualifiedName;
}

ScopedConnection Object::OnDestroying(std::function<void()> handler) {
    if (!destroying_) {
        destroying_ = std::make_unique<Signal<>>();
    }
    return destroying_->ConnectScoped(std::move(handler));
}

void Object::CancelOnDestroying(ConnectionId id) {
    if (destroying_) {
        destroying_->Disconnect(id);
    }
}

void Object::MarkDead() {
    if (!alive_) {
        return;
    }
    alive_ = false;
    if (destroying_) {
        // The signal is moved out before it fires, so a handler that calls CancelOnDestroying
        // finds none and changes nothing mid-emit. With alive_ already false, a nested MarkDead
        // returns at once.
        auto signal = std::move(destroying_);
        signal->Emit();
    }
    runtime_->Objects().Invalidate(handle_);
}

ObjectTable& TableOf(const Object& object) {
    return object.OwningRuntime().Objects();
}

}  // namespace engine

/*
 * Forwards to the owning object, so owner_ must be set before either call.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"

namespace engine {

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}

const std::string& Component::Name() const {
    return owner_->Name();
}

}  // namespace engine

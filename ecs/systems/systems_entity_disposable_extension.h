#pragma once

#include "ecs/core/argument_null_error.h"
#include "engine/rx/disposable.h"

namespace RxECS::Core {

class Entity;
class OnEntitySystem;

class SystemsEntityDisposableExtension {
public:
    // Ties `disposable` to `entity` inside `system` (see OnEntitySystem::AddToEntityDisposable)
    // and returns it for chaining. A null or destroyed system or entity throws
    // ArgumentNullError naming it, the system first.
    static engine::rx::Disposable AddToEntityDisposable(engine::rx::Disposable disposable,
                                                        OnEntitySystem* system, Entity* entity);
};

}  // namespace RxECS::Core

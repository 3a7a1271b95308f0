/*
 * Demonstrates following components directly and following whole entities, with hooks that
 * subscribe behaviour as each one is registered. Both rotating systems share Rotate, and both
 * counting systems share CountExecutions with opposite signs. Subscriptions go to the system's
 * per-entity disposables or to LifetimeDisposables, so the unregistration hooks only log.
 */
#include "ecs/examples/example_systems.h"

#include <string>

#include "ecs/core/entity.h"
#include "engine/async/delay.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/rx/frame_streams.h"
#include "engine/rx/timers.h"

namespace RxECS::Examples {

namespace {

void Info(const engine::Behaviour& system, std::string text) {
    system.OwningRuntime().Log().Log(std::move(text));
}

// Starts the motion at angle 0 and advances it by the fixed step at each physics step, for as
// long as `system` follows `entity`.
void Rotate(Core::OnEntitySystem& system, Core::Entity& entity, CRotatingThing& thing) {
    // Each registration restarts the circle, and the object is placed at once instead of waiting
    // for the first physics step.
    thing.CurrentAngle = 0.0f;
    thing.Place();
    engine::Ref<CRotatingThing> ref(thing);
    // Read once per registration, so a later change of the fixed step does not reach a rotation
    // already running.
    const float step = system.OwningRuntime().Clock().FixedDeltaTime();
    system.AddToEntityDisposable(entity,
                                 engine::rx::EveryPhysicsStep().Subscribe([ref, step](auto) {
                                     if (CRotatingThing* rotating = ref.Get()) {
                                         // RotationSpeed is read at every step, so a change
                                         // applies from the next one; speed 2 with a step of 0.02
                                         // adds 0.04 radians.
                                         rotating->CurrentAngle += rotating->RotationSpeed * step;
                                         rotating->Place();
                                     }
                                 }));
}

// Ties the first component's command to the second component's number, by `change` per
// execution, for as long as `system` follows `entity`.
void CountExecutions(Core::OnEntitySystem& system, Core::Entity& entity, int change) {
    // Used without a null check: the attributes of both calling systems require the first two
    // example components.
    auto* command = entity.EComponent<CExampleComponent1>();
    engine::Ref<CExampleComponent2> counter(entity.EComponent<CExampleComponent2>());
    system.AddToEntityDisposable(entity, command->ExampleRC.Subscribe([counter, change](auto) {
        if (CExampleComponent2* target = counter.Get()) {
            target->ExampleIntProperty += change;
        }
    }));
}

}  // namespace

void CSExampleOnComponentSystem::OnComponentRegistered(CExampleComponent1& component) {
    const std::string name = component.Owner().Name();
    // The name is copied into the callback, so the message needs nothing from the component five
    // seconds later.
    engine::rx::Disposable timer = engine::rx::Timer(5.0).Subscribe([this, name](auto) {
        Info(*this, "[CSExampleOnComponentSystem]: " + name + " was registered 5 second ago");
    });
    // The timer goes into both groups, so disabling either the component or the system first
    // cancels the message; the callback also uses `this`.
    component.LifetimeDisposables.Add(timer);
    LifetimeDisposables.Add(timer);
}

void CSExampleOnComponentSystem::OnSystemUpdate() {
    for (CExampleComponent1* component : AffectedComponents()) {
        if (LogUpdateMessages) {
            Info(*this, "[CSExampleOnComponentSystem]: " + component->Owner().Name() + " update");
        }
    }
}

void CSRotatingThing::OnComponentRegistered(CRotatingThing& component) {
    // The component was reached through its entity, so GetEntity is dereferenced unchecked; the
    // rotation's subscription is kept under that entity.
    Rotate(*this, *component.GetEntity(), component);
}

void ESExampleOnEntitySystem1::DeclareAttributes(Core::SystemAttributes& attributes) const {
    OnEntitySystem::DeclareAttributes(attributes);
    attributes.Add(Core::OnEntitiesWithComponents::Of<CExampleComponent1, CExampleComponent2,
                                                      CExampleComponent3>());
}

engine::Task<> ESExampleOnEntitySystem1::OnSystemEnable() {
    Info(*this, "[ESExampleOnEntitySystem1]: system initialization finished");
    // Makes this a coroutine that finishes without waiting, so initialisation can complete
    // straight away.
    co_return;
}

void ESExampleOnEntitySystem1::OnEntityRegistered(Core::Entity& entity) {
    Info(*this, "[ESExampleOnEntitySystem1]: " + entity.Owner().Name() + " was registered");
    CountExecutions(*this, entity, 1);
}

void ESExampleOnEntitySystem1::OnEntityUnregistered(Core::Entity& entity) {
    Info(*this, "[ESExampleOnEntitySystem1]: " + entity.Owner().Name() + " was unregistered");
}

void ESExampleOnEntitySystem2::DeclareAttributes(Core::SystemAttributes& attributes) const {
    OnEntitySystem::DeclareAttributes(attributes);
    attributes.Add(Core::OnEntitiesWithComponents::Of<CExampleComponent1, CExampleComponent2>());
    // ESExampleOnEntitySystem1 requires this component, so an entity suits at most one of the two
    // counting systems.
    attributes.Add(Core::OnEntitiesWithoutComponents::Of<CExampleComponent3>());
    attributes.Add(Core::RequireAnotherSystems::Of<ESExampleOnEntitySystem1>());
    attributes.Add(Core::SystemTags{"Tag1", "Tag2"});
    attributes.Add(Core::SystemExecutionOrder(10));
}

engine::Task<> ESExampleOnEntitySystem2::OnSystemEnable() {
    Info(*this, "[ESExampleOnEntitySystem2]: system initialization started");
    // Disabling the system during this wait stops the coroutine here: the second line is not
    // logged, and enabling again waits the full 2 s.
    co_await engine::Delay(2.0);
    Info(*this, "[ESExampleOnEntitySystem2]: system initialization finished");
}

void ESExampleOnEntitySystem2::OnEntityRegistered(Core::Entity& entity) {
    Info(*this, "[ESExampleOnEntitySystem2]: " + entity.Owner().Name() + " was registered");
    CountExecutions(*this, entity, -1);
}

void ESExampleOnEntitySystem2::OnEntityUnregistered(Core::Entity& entity) {
    Info(*this, "[ESExampleOnEntitySystem2]: " + entity.Owner().Name() + " was unregistered");
}

void ESRotatingThing::DeclareAttributes(Core::SystemAttributes& attributes) const {
    OnEntitySystem::DeclareAttributes(attributes);
    attributes.Add(Core::OnEntitiesWithComponents::Of<CRotatingThing>());
}

// Beside an active CSRotatingThing, both would advance the same angle and the object would turn
// twice as fast.
void ESRotatingThing::OnEntityRegistered(Core::Entity& entity) {
    Rotate(*this, entity, *entity.EComponent<CRotatingThing>());
}

}  // namespace RxECS::Examples

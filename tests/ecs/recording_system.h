#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ecs/systems/on_component_system.h"
#include "ecs/systems/on_entity_system.h"
#include "engine/async/task_completion_source.h"
#include "tests/ecs/ecs_fixture.h"

namespace ecs_testing {

using RxECS::Core::OnComponentSystem;
using RxECS::Core::OnEntitySystem;
using RxECS::Core::SystemAttributes;

// Writes "<system object>:<event>" into a shared journal. With `holdEnable` set, OnSystemEnable
// waits until ReleaseEnable(); with `failEnable` set, it throws.
template <class Base>
class Recording : public Base {
public:
    std::vector<std::string>* journal = nullptr;
    bool holdEnable = false;
    bool failEnable = false;
    int updates = 0;
    int fixedUpdates = 0;
    int lateUpdates = 0;

    bool EnablePending() const { return pending_.has_value(); }
    void ReleaseEnable() {
        engine::TaskCompletionSource<> source = std::move(*pending_);
        pending_.reset();
        source.SetResult();
    }

protected:
    engine::Task<> OnSystemEnable() override {
        Write("enable-start");
        if (holdEnable) {
            pending_.emplace();
            co_await pending_->GetTask();
        }
        if (failEnable) {
            throw std::runtime_error("enable failed");
        }
        Write("enable-done");
    }
    void OnSystemDisable() override { Write("disable"); }
    void OnSystemUpdate() override { ++updates; }
    void OnSystemFixedUpdate() override { ++fixedUpdates; }
    void OnSystemLateUpdate() override { ++lateUpdates; }

    void Write(const std::string& event) {
        if (journal != nullptr) {
            journal->push_back(this->Owner().Name() + ":" + event);
        }
    }

private:
    std::optional<engine::TaskCompletionSource<>> pending_;
};

// A component system that journals its component hooks, noting whether the component was in
// AffectedComponents at that moment ("registered:Unit" / "registered:Unit(listed)").
template <class T>
class RecordingComponentSystem : public Recording<OnComponentSystem<T>> {
public:
    std::function<void(T&)> whenRegistered;
    std::function<void(T&)> whenUnregistered;

protected:
    void OnComponentRegistered(T& component) override {
        this->Write("registered:" + Describe(component));
        if (whenRegistered) {
            whenRegistered(component);
        }
    }
    void OnComponentUnregistered(T& component) override {
        this->Write("unregistered:" + Describe(component));
        if (whenUnregistered) {
            whenUnregistered(component);
        }
    }

private:
    std::string Describe(T& component) const {
        const bool listed = this->AffectedComponents().Contains(&component);
        return component.Owner().Name() + (listed ? "(listed)" : "");
    }
};

class SPlain : public RecordingComponentSystem<CPlain> {};
class SPlainToo : public RecordingComponentSystem<CPlain> {};
class SOther : public RecordingComponentSystem<COther> {};
class SThird : public RecordingComponentSystem<CThird> {};
class SJournaled : public RecordingComponentSystem<CJournaled> {};

// Follows entities with CPlain and without COther; journals entity hooks, noting whether the
// entity was in AffectedEntities at that moment.
class EPlainWithoutOther : public Recording<OnEntitySystem> {
protected:
    void DeclareAttributes(SystemAttributes& attributes) const override {
        Recording::DeclareAttributes(attributes);
        attributes.Add(RxECS::Core::OnEntitiesWithComponents::Of<CPlain>());
        attributes.Add(RxECS::Core::OnEntitiesWithoutComponents::Of<COther>());
    }
    void OnEntityRegistered(Entity& entity) override { Write("registered:" + Describe(entity)); }
    void OnEntityUnregistered(Entity& entity) override {
        Write("unregistered:" + Describe(entity));
    }

private:
    std::string Describe(Entity& entity) const {
        return entity.Owner().Name() + (AffectedEntities().Contains(&entity) ? "(listed)" : "");
    }
};

// Adds a system of class S on a new object named `name`, journaling into `journal` and set up
// by `configure` before it is created and enabled.
template <class S>
S& AddConfiguredSystem(engine::Runtime& runtime, const std::string& name,
                       std::vector<std::string>& journal,
                       const std::function<void(S&)>& configure) {
    engine::SceneObject& object = runtime.CreateObject(name);
    object.SetActive(false);
    S& system = object.AddComponent<S>();
    system.journal = &journal;
    configure(system);
    object.SetActive(true);
    return system;
}

// The same; with `holdEnable` its OnSystemEnable waits for ReleaseEnable().
template <class S>
S& AddSystem(engine::Runtime& runtime, const std::string& name, std::vector<std::string>& journal,
             bool holdEnable = false) {
    return AddConfiguredSystem<S>(runtime, name, journal,
                                  [holdEnable](S& system) { system.holdEnable = holdEnable; });
}

}  // namespace ecs_testing

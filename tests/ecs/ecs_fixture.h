#pragma once

#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "ecs/core/entities_container.h"
#include "ecs/core/entity.h"
#include "ecs/core/entity_component.h"
#include "engine/core/runtime.h"
#include "engine/rx/disposable.h"
#include "tests/support/runtime_fixture.h"

namespace ecs_testing {

using RxECS::Core::EntitiesContainer;
using RxECS::Core::Entity;
using RxECS::Core::EntityComponent;

// Component classes of the tests. CDerived derives from CPlain and counts as a class of its own.
class CPlain : public EntityComponent<CPlain> {};
class CDerived : public CPlain {};
class COther : public EntityComponent<COther> {};
class CThird : public EntityComponent<CThird> {};

// Writes its hooks into a journal; on disable it also notes whether the subscription it keeps in
// LifetimeDisposables had already been ended.
class CJournaled : public EntityComponent<CJournaled> {
public:
    std::vector<std::string>* journal = nullptr;
    engine::rx::Disposable kept;

protected:
    void OnComponentCreation() override { Write("creation"); }
    void OnComponentEnable() override {
        Write("enable");
        kept = engine::rx::Disposable::Create([] {});
        LifetimeDisposables.Add(kept);
    }
    void OnComponentDisable() override {
        Write(kept.IsDisposed() ? "disable(after clear)" : "disable(before clear)");
    }

private:
    void Write(const std::string& text) {
        if (journal != nullptr) {
            journal->push_back(text);
        }
    }
};

// A fresh Runtime per test, with a journal of the container's three commands in the form
// "registered:<object>[classes]".
class EcsFixture : public testing_support::RuntimeFixture {
protected:
    EntitiesContainer& Container() { return *EntitiesContainer::Instance(); }

    // An active object carrying the components; its entity comes at the next frame.
    template <class... Components>
    engine::SceneObject& MakeUnit(const std::string& name) {
        engine::SceneObject& object = Rt().CreateObject(name);
        (object.AddComponent<Components>(), ...);
        return object;
    }

    // An active object with a CJournaled that journals from its creation on.
    CJournaled& MakeJournaled(const std::string& name, std::vector<std::string>& journal) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.SetActive(false);
        CJournaled& component = object.AddComponent<CJournaled>();
        component.journal = &journal;
        object.SetActive(true);
        return component;
    }

    void WatchContainer() {
        EntitiesContainer& container = Container();
        container.EntityRegistered.Subscribe([this](Entity* e) { Note("registered", *e); });
        container.EntityRegistrationUpdated.Subscribe([this](Entity* e) { Note("updated", *e); });
        container.EntityUnregistered.Subscribe([this](Entity* e) { Note("unregistered", *e); });
    }

    // "[CPlain,COther]": the entity's enabled classes by short name, in set order.
    static std::string Classes(const Entity& entity) {
        const std::pair<std::type_index, const char*> names[] = {
            {typeid(CPlain), "CPlain"},
            {typeid(CDerived), "CDerived"},
            {typeid(COther), "COther"},
            {typeid(CThird), "CThird"},
            {typeid(CJournaled), "CJournaled"}};
        std::string text;
        for (std::type_index type : entity.EnabledComponents()) {
            const char* name = "?";
            for (const auto& [known, knownName] : names) {
                if (known == type) {
                    name = knownName;
                }
            }
            text += (text.empty() ? "" : ",") + std::string(name);
        }
        return "[" + text + "]";
    }

    void Note(const std::string& what, const Entity& entity) {
        commands.push_back(what + ":" + entity.Owner().Name() + Classes(entity));
    }

    std::vector<std::string> commands;
};

}  // namespace ecs_testing

#pragma once

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/misc/current_runtime.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace Vessmark::Common {

template <class T0 = void>
class Contract;

// A module's published face: a plain object bound to a scene object (its target) that carries
// the module's commands and values. `Contract<>` is the base every contract class shares;
// `Contract<CQM>` is the base of the class CQM.
template <>
class Contract<void> {
public:
    virtual ~Contract() = default;
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;

    // Null once the target is destroyed.
    engine::Object* Target() const { return target_.Get(); }
    // The target's instance id, which no later object reuses.
    int TargetId() const { return targetId_; }
    const std::string& Identifier() const { return identifier_; }

    // Runs once, when the contract is bound to its target.
    virtual void Initialize() {}
    virtual void Dispose() {}

protected:
    Contract() = default;
    void Bind(engine::Object& target, std::string identifier) {
        target_ = &target;
        targetId_ = target.InstanceId();
        identifier_ = std::move(identifier);
    }

private:
    engine::Ref<engine::Object> target_;
    int targetId_ = 0;
    std::string identifier_;
};

namespace detail {

// The live contracts of one class, in creation order; one list per Runtime, so nothing of one
// run reaches the next.
template <class T0>
struct ContractList {
    std::vector<std::shared_ptr<T0>> items;
};

inline void RequireArgument(const void* argument, const char* name) {
    if (argument == nullptr) {
        throw std::invalid_argument(std::string("Value cannot be null. (Parameter '") + name +
                                    "')");
    }
}

}  // namespace detail

// The base of the contract class T0. The contract of a class bound to an object is made on
// first request (Get) and found again by the object's id and the identifier.
template <class T0>
class Contract : public Contract<void> {
public:
    static const std::vector<std::shared_ptr<T0>>& Contracts() { return List().items; }

    static std::shared_ptr<T0> Get(const engine::Component* component,
                                   const std::string& identifier = "") {
        detail::RequireArgument(component, "component");
        return Find(component->Owner(), identifier, true);
    }
    static std::shared_ptr<T0> Get(const engine::SceneObject* sceneObject,
                                   const std::string& identifier = "") {
        detail::RequireArgument(sceneObject, "sceneObject");
        return Find(*sceneObject, identifier, true);
    }
    static std::shared_ptr<T0> Get(const engine::Object* obj, const std::string& identifier = "") {
        detail::RequireArgument(obj, "obj");
        return Find(*obj, identifier, true);
    }
    static std::shared_ptr<T0> TryGet(const engine::Component* component,
                                      const std::string& identifier = "") {
        detail::RequireArgument(component, "component");
        return Find(component->Owner(), identifier, false);
    }
    static std::shared_ptr<T0> TryGet(const engine::SceneObject* sceneObject,
                                      const std::string& identifier = "") {
        detail::RequireArgument(sceneObject, "sceneObject");
        return Find(*sceneObject, identifier, false);
    }
    static std::shared_ptr<T0> TryGet(const engine::Object* obj,
                                      const std::string& identifier = "") {
        detail::RequireArgument(obj, "obj");
        return Find(*obj, identifier, false);
    }

    // Leaves Contracts; the contract can no longer be found by Get.
    void Dispose() override {
        auto& items = List().items;
        std::erase_if(items, [this](const std::shared_ptr<T0>& item) {
            return static_cast<const Contract*>(item.get()) == this;
        });
        Contract<void>::Dispose();
    }

protected:
    Contract() = default;

    // The contract of another class bound to the same object.
    template <class T>
    std::shared_ptr<T> GetSub(const std::string& identifier = "") const {
        engine::Object* target = Target();
        return target == nullptr ? nullptr : Contract<T>::Get(target, identifier);
    }

private:
    static detail::ContractList<T0>& List() {
        return common::CurrentRuntime().template Service<detail::ContractList<T0>>();
    }

    static std::shared_ptr<T0> Find(const engine::Object& obj, const std::string& identifier,
                                    bool create) {
        auto& items = List().items;
        auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) {
            return item->TargetId() == obj.InstanceId() && item->Identifier() == identifier;
        });
        if (found != items.end()) {
            return *found;
        }
        if (!create) {
            return nullptr;
        }
        auto made = std::make_shared<T0>();
        made->Bind(const_cast<engine::Object&>(obj), identifier);
        made->Initialize();
        items.push_back(made);
        return made;
    }
};

// The forms of Contract<T>::Get and TryGet as calls on a component or a scene object.
template <class T>
std::shared_ptr<T> Get(const engine::Component& component, const std::string& identifier = "") {
    return Contract<T>::Get(&component, identifier);
}
template <class T>
std::shared_ptr<T> Get(const engine::SceneObject& sceneObject, const std::string& identifier = "") {
    return Contract<T>::Get(&sceneObject, identifier);
}
template <class T>
std::shared_ptr<T> TryGet(const engine::Component& component, const std::string& identifier = "") {
    return Contract<T>::TryGet(&component, identifier);
}
template <class T>
std::shared_ptr<T> TryGet(const engine::SceneObject& sceneObject,
                          const std::string& identifier = "") {
    return Contract<T>::TryGet(&sceneObject, identifier);
}

}  // namespace Vessmark::Common

#pragma once

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/rx/disposable.h"
#include "infosystems/info_implementation/base_info.h"
#include "infosystems/info_implementation/infos.h"
#include "infosystems/system_implementation/base_system_core.h"

namespace InfoSystems {

// The hooks of one info class of a system.
template <class T>
class InfoHooks {
protected:
    ~InfoHooks() = default;
    // An info of class T (its object active) is registered, or was when the system was enabled.
    virtual void OnInfoRegistered(T& /*info*/) {}
    // A registered info of class T was removed while the system was initialised.
    virtual void OnInfoRemoved(T& /*info*/) {}

private:
    template <class...>
    friend class BaseSystem;
};

// Stands for a class a system does not have, in the names of the lists beyond its classes.
struct NoInfoClass {};

// The base of info systems over one to five distinct info classes, in class order T0 to T4:
// class BSColorScheme : public BaseSystem<CColorScheme>. BaseSystem<> is a system without
// info classes (the lifecycle of BaseSystemCore alone).
//
// Created: the core's steps, then the registry and the classes are taken. Enabled: the core's
// steps; then each info of T0 already registered is delivered, the registry's announcements are
// followed, and the infos of T1 to T4 are delivered, class by class. Delivering an info whose
// object is not active in the hierarchy skips it. While the system is not initialised, a
// delivery or a new registration waits for the initialisation (see WhenInitialized), and a
// removal reaches no hook. Per frame and physics step the list forms of OnUpdate and
// OnFixedUpdate get the live lists of all classes, in class order.
//
// After the registry has shut down a system takes no infos and its lists stay empty.
template <class... Ts>
class BaseSystem : public BaseSystemCore, public InfoHooks<Ts>... {
    static_assert(sizeof...(Ts) <= 5, "an info system names at most five info classes");

    template <std::size_t... I>
    static constexpr bool AllDistinct(std::index_sequence<I...>) {
        using Classes = std::tuple<Ts...>;
        return ([]<std::size_t J>(std::integral_constant<std::size_t, J>) {
            return ((J == I || !std::is_same_v<std::tuple_element_t<J, Classes>,
                                               std::tuple_element_t<I, Classes>>)&&...);
        }(std::integral_constant<std::size_t, I>{}) &&
                ...);
    }
    static_assert(AllDistinct(std::index_sequence_for<Ts...>{}),
                  "the info classes of a system are distinct");
    static_assert((std::is_base_of_v<BaseInfoCore<Ts>, Ts> && ...),
                  "each class of an info system is an info class, BaseInfo<T>");

public:
    // The class at position I, or NoInfoClass beyond the system's classes.
    template <std::size_t I>
    using InfoClass = std::tuple_element_t<
        I, std::tuple<Ts..., NoInfoClass, NoInfoClass, NoInfoClass, NoInfoClass, NoInfoClass>>;

    Infos* InfosContainer() const { return _infosContainer.Get(); }

    // The live list of each class (the registry's; empty once it has shut down).
    template <class T>
    const InfoList<T>& InfosOf() const {
        static const InfoList<T> kNone;
        Infos* registry = _infosContainer.Get();
        return registry != nullptr ? registry->GetInfosOfType<T>() : kNone;
    }
    const InfoList<InfoClass<0>>& Info0List() const requires(sizeof...(Ts) > 0) {
        return InfosOf<InfoClass<0>>();
    }
    const InfoList<InfoClass<1>>& Info1List() const requires(sizeof...(Ts) > 1) {
        return InfosOf<InfoClass<1>>();
    }
    const InfoList<InfoClass<2>>& Info2List() const requires(sizeof...(Ts) > 2) {
        return InfosOf<InfoClass<2>>();
    }
    const InfoList<InfoClass<3>>& Info3List() const requires(sizeof...(Ts) > 3) {
        return InfosOf<InfoClass<3>>();
    }
    const InfoList<InfoClass<4>>& Info4List() const requires(sizeof...(Ts) > 4) {
        return InfosOf<InfoClass<4>>();
    }

    // The class at position I, as the system took it at creation.
    template <std::size_t I>
    static std::type_index TypeAt() requires(I < sizeof...(Ts)) {
        return typeid(InfoClass<I>);
    }
    static std::type_index T0Type() requires(sizeof...(Ts) > 0) { return TypeAt<0>(); }
    static std::type_index T1Type() requires(sizeof...(Ts) > 1) { return TypeAt<1>(); }
    static std::type_index T2Type() requires(sizeof...(Ts) > 2) { return TypeAt<2>(); }
    static std::type_index T3Type() requires(sizeof...(Ts) > 3) { return TypeAt<3>(); }
    static std::type_index T4Type() requires(sizeof...(Ts) > 4) { return TypeAt<4>(); }

protected:
    BaseSystem() = default;
    BaseSystem(const BaseSystem& other) : BaseSystemCore(other) {}
    BaseSystem& operator=(const BaseSystem& other) {
        BaseSystemCore::operator=(other);
        return *this;
    }

    using InfoHooks<Ts>::OnInfoRegistered...;
    using InfoHooks<Ts>::OnInfoRemoved...;

    // The per-frame work of a system over classes: the live lists in class order.
    virtual void OnUpdate(float /*dt*/, const InfoList<Ts>&... /*lists*/) {}
    virtual void OnFixedUpdate(const InfoList<Ts>&... /*lists*/) {}

private:
    void OnUpdate(float dt) final { OnUpdate(dt, InfosOf<Ts>()...); }
    void OnFixedUpdate() final { OnFixedUpdate(InfosOf<Ts>()...); }

    void AfterCreate() final { _infosContainer = Infos::Instance(); }

    void AfterEnable() final {
        Infos* registry = _infosContainer.Get();
        if (registry == nullptr) {
            return;
        }
        DeliverExisting<InfoClass<0>>();
        LifetimeDisposables.Add(registry->NewInfoAdded.Subscribe([this](const InfoEvent& added) {
            if (Initialized().Value()) {
                OnNewInfoAdded(added);
            } else {
                WhenInitialized(*added.info, [this, added] { OnNewInfoAdded(added); });
            }
        }));
        LifetimeDisposables.Add(registry->InfoRemoved.Subscribe([this](const InfoEvent& removed) {
            if (Initialized().Value()) {
                OnInfoRemovedOfClass(removed);
            }
        }));
        DeliverRest(std::make_index_sequence<sizeof...(Ts)>{});
    }

    template <std::size_t... I>
    void DeliverRest(std::index_sequence<I...>) {
        ((I > 0 ? DeliverExisting<InfoClass<I>>() : void()), ...);
    }

    template <class T>
    void DeliverExisting() {
        for (T& info : InfosOf<T>()) {
            if (!info.Owner().ActiveInHierarchy()) {
                continue;
            }
            if (Initialized().Value()) {
                Registered(info);
            } else {
                WhenInitialized(info, [this, &info] {
                    if (info.Owner().ActiveInHierarchy()) {
                        Registered(info);
                    }
                });
            }
        }
    }

    void OnNewInfoAdded(const InfoEvent& added) {
        (
            [&] {
                if (added.type == typeid(Ts) && added.info->Owner().ActiveInHierarchy()) {
                    Registered(static_cast<Ts&>(*added.info));
                }
            }(),
            ...);
    }

    void OnInfoRemovedOfClass(const InfoEvent& removed) {
        (
            [&] {
                if (removed.type == typeid(Ts)) {
                    static_cast<InfoHooks<Ts>&>(*this).OnInfoRemoved(
                        static_cast<Ts&>(*removed.info));
                }
            }(),
            ...);
    }

    template <class T>
    void Registered(T& info) {
        static_cast<InfoHooks<T>&>(*this).OnInfoRegistered(info);
    }

    engine::Ref<Infos> _infosContainer;
};

// A system without info classes.
template <>
class BaseSystem<> : public BaseSystemCore {
protected:
    BaseSystem() = default;
    BaseSystem(const BaseSystem& other) : BaseSystemCore(other) {}
    BaseSystem& operator=(const BaseSystem& other) {
        BaseSystemCore::operator=(other);
        return *this;
    }
};

}  // namespace InfoSystems

#pragma once

#include <any>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/core/listener.h"

// A hub of name-keyed events, placed once in a scene. Listeners take no argument, one untyped
// argument, or one to three typed arguments; each kind has its own map, and one name in a typed
// map holds listeners of one signature only (another one throws std::invalid_argument). With no
// active EventManager in the loaded scenes, Instance() logs an error line and the operations that
// need it do nothing (StopListening quietly, as at shutdown). Names are never removed once made.
// Main thread only.
class EventManager final : public engine::Behaviour {
public:
    using Action = engine::Listener<void()>;
    using ParamAction = engine::Listener<void(std::any)>;
    template <class... T>
    using TypedAction = engine::Listener<void(T...)>;

    // When set, subscriptions and firings are written as engine error lines.
    bool EnableLogging = false;

    // The stored instance while it lives; otherwise the first active EventManager of the loaded
    // scenes, initialised and stored; null (with an error line) when there is none.
    static EventManager* Instance();

    // Sets the instance up for use; Instance() runs it when it adopts an instance.
    void Init();

    static void StartListening(const std::string& eventName, const Action& listener);
    static void StopListening(const std::string& eventName, const Action& listener);
    static void TriggerEvent(const std::string& eventName);

    static void StartListening(const std::string& eventName, const ParamAction& listener);
    static void StopListening(const std::string& eventName, const ParamAction& listener);
    // The untyped listeners with `param`, then the name's listeners without argument.
    static void TriggerEvent(const std::string& eventName, const std::any& param);

    template <class T>
    static void StartListening(const std::string& eventName, const TypedAction<T>& listener) {
        Start<T>("[T] Subscribed to ", eventName, listener);
    }
    template <class T>
    static void StopListening(const std::string& eventName, const TypedAction<T>& listener) {
        Stop<T>("[T] Unsubscribed from ", eventName, listener);
    }
    // The typed listeners, then the name's untyped listeners with the same value.
    template <class T>
    static void TriggerEvent(const std::string& eventName, const T& param) {
        EventManager* manager = Trigger<T>("[T] Firing ", eventName, param);
        if (manager != nullptr) {
            manager->InvokeUntyped(eventName, param);
        }
    }

    template <class T, class U>
    static void StartListening(const std::string& eventName, const TypedAction<T, U>& listener) {
        Start<T, U>("[T,U] Subscribed to ", eventName, listener);
    }
    template <class T, class U>
    static void StopListening(const std::string& eventName, const TypedAction<T, U>& listener) {
        Stop<T, U>("[T,U] Unsubscribed from ", eventName, listener);
    }
    template <class T, class U>
    static void TriggerEvent(const std::string& eventName, const T& a, const U& b) {
        Trigger<T, U>("[T,U] Firing ", eventName, a, b);
    }

    template <class T, class U, class V>
    static void StartListening(const std::string& eventName, const TypedAction<T, U, V>& listener) {
        Start<T, U, V>("[T,U,V] Subscribed to ", eventName, listener);
    }
    template <class T, class U, class V>
    static void StopListening(const std::string& eventName, const TypedAction<T, U, V>& listener) {
        Stop<T, U, V>("[T,U,V] Unsubscribed from ", eventName, listener);
    }
    template <class T, class U, class V>
    static void TriggerEvent(const std::string& eventName, const T& a, const U& b, const V& c) {
        Trigger<T, U, V>("[T,U,V] Firing ", eventName, a, b, c);
    }

private:
    // One name of a typed map: the signature its listeners take and their list.
    struct TypedEntry {
        std::type_index signature;
        std::any listeners;
    };
    using TypedMap = std::unordered_map<std::string, TypedEntry>;

    // As Instance(); without the error line when not `reportMissing`.
    static EventManager* Resolve(bool reportMissing);

    template <class... T>
    static void Start(const char* text, const std::string& eventName,
                      const TypedAction<T...>& listener);
    template <class... T>
    static void Stop(const char* text, const std::string& eventName,
                     const TypedAction<T...>& listener);
    template <class... T>
    static EventManager* Trigger(const char* text, const std::string& eventName, const T&... args);

    template <class... T>
    TypedMap& MapFor();
    // The name's list in its typed map, made when `create`; throws when the name holds another
    // signature.
    template <class... T>
    engine::ListenerList<void(T...)>* TypedList(const std::string& eventName, bool create);
    static void ThrowSignatureMismatch(const std::string& eventName);

    void LogLine(const char* text, const std::string& eventName) const;
    void InvokeUntyped(const std::string& eventName, const std::any& param) const;

    std::unordered_map<std::string, engine::ListenerList<void()>> eventDictionary;
    std::unordered_map<std::string, engine::ListenerList<void(std::any)>> eventParamDictionary;
    TypedMap oneParamDictionary;
    TypedMap twoParamDictionary;
    TypedMap threeParamDictionary;
};

template <class... T>
EventManager::TypedMap& EventManager::MapFor() {
    if constexpr (sizeof...(T) == 1) {
        return oneParamDictionary;
    } else if constexpr (sizeof...(T) == 2) {
        return twoParamDictionary;
    } else {
        return threeParamDictionary;
    }
}

template <class... T>
engine::ListenerList<void(T...)>* EventManager::TypedList(const std::string& eventName,
                                                          bool create) {
    using List = engine::ListenerList<void(T...)>;
    TypedMap& map = MapFor<T...>();
    auto it = map.find(eventName);
    if (it == map.end()) {
        if (!create) {
            return nullptr;
        }
        it = map.emplace(eventName, TypedEntry{typeid(void (*)(T...)), std::any(List{})}).first;
    }
    if (it->second.signature != std::type_index(typeid(void (*)(T...)))) {
        ThrowSignatureMismatch(eventName);
    }
    return std::any_cast<List>(&it->second.listeners);
}

template <class... T>
void EventManager::Start(const char* text, const std::string& eventName,
                         const TypedAction<T...>& listener) {
    EventManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    manager->LogLine(text, eventName);
    manager->TypedList<T...>(eventName, true)->Add(listener);
}

template <class... T>
void EventManager::Stop(const char* text, const std::string& eventName,
                        const TypedAction<T...>& listener) {
    EventManager* manager = Resolve(false);
    if (manager == nullptr) {
        return;
    }
    manager->LogLine(text, eventName);
    if (auto* list = manager->TypedList<T...>(eventName, false)) {
        list->Remove(listener);
    }
}

template <class... T>
EventManager* EventManager::Trigger(const char* text, const std::string& eventName,
                                    const T&... args) {
    EventManager* manager = Instance();
    if (manager == nullptr) {
        return nullptr;
    }
    manager->LogLine(text, eventName);
    if (auto* list = manager->TypedList<T...>(eventName, false)) {
        list->Invoke(args...);
    }
    return manager;
}

/*
 * Finds the scene's EventManager, remembers it per Runtime, and runs the events with no argument
 * or one untyped argument. Subscribing and firing go through Instance(), which reports a missing
 * manager; unsubscribing uses Resolve(false), which stays quiet. The typed templates in the header
 * use the same lookup, logging and mismatch error.
 */
#include "common/events/event_manager.h"

#include <stdexcept>

#include "common/misc/current_runtime.h"
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"

namespace {

struct EventManagerState {
    engine::Ref<EventManager> instance;
};

}  // namespace

EventManager* EventManager::Instance() {
    return Resolve(true);
}

EventManager* EventManager::Resolve(bool reportMissing) {
    engine::Runtime& runtime = common::CurrentRuntime();
    EventManagerState& state = runtime.Service<EventManagerState>();
    // Once the stored manager is destroyed the reference yields null, and the search below can
    // adopt another one.
    if (EventManager* stored = state.instance.Get()) {
        return stored;
    }
    EventManager* found = runtime.Scenes().FindFirstOfType<EventManager>();
    if (found == nullptr) {
        if (reportMissing) {
            runtime.Log().Error(
                "There needs to be one active EventManager script on a scene object in your scene.");
        }
        return nullptr;
    }
    // Stored before Init runs, so a call to Instance() from inside Init would get this manager
    // instead of searching again.
    state.instance = engine::Ref<EventManager>(found);
    found->Init();
    return found;
}

// The maps are members and exist with the instance, so there is nothing left to make.
void EventManager::Init() {}

void EventManager::LogLine(const char* text, const std::string& eventName) const {
    if (EnableLogging) {
        OwningRuntime().Log().Error(text + eventName);
    }
}

void EventManager::ThrowSignatureMismatch(const std::string& eventName) {
    // Reached through TypedList when subscribing, unsubscribing or firing. A name first subscribed
    // with int throws when fired with float, even after its last int listener has gone, because
    // the entry stays. Lists for one, two and three arguments are in separate maps, so int and
    // (int, int) can share a name.
    throw std::invalid_argument("EventManager: the event \"" + eventName +
                                "\" has listeners of another signature");
}

void EventManager::StartListening(const std::string& eventName, const Action& listener) {
    if (EventManager* manager = Instance()) {
        manager->LogLine("Subscribed to ", eventName);
        manager->eventDictionary[eventName].Add(listener);
    }
}

void EventManager::StopListening(const std::string& eventName, const Action& listener) {
    // Quiet, but still a full lookup: with no manager stored, this call can adopt and initialise
    // one.
    EventManager* manager = Resolve(false);
    if (manager == nullptr) {
        return;
    }
    manager->LogLine("Unsubscribed from ", eventName);
    const auto it = manager->eventDictionary.find(eventName);
    if (it != manager->eventDictionary.end()) {
        it->second.Remove(listener);
    }
}

void EventManager::TriggerEvent(const std::string& eventName) {
    EventManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    // Only this overload leaves the name out of the log; firing it with a parameter still writes a
    // line.
    if (eventName != "ResourceGenerated") {
        manager->LogLine("Firing ", eventName);
    }
    const auto it = manager->eventDictionary.find(eventName);
    if (it != manager->eventDictionary.end()) {
        it->second.Invoke();
    }
}

void EventManager::StartListening(const std::string& eventName, const ParamAction& listener) {
    if (EventManager* manager = Instance()) {
        manager->LogLine("[P] Subscribed to ", eventName);
        manager->eventParamDictionary[eventName].Add(listener);
    }
}

void EventManager::StopListening(const std::string& eventName, const ParamAction& listener) {
    EventManager* manager = Resolve(false);
    if (manager == nullptr) {
        return;
    }
    manager->LogLine("[P] Unsubscribed from ", eventName);
    const auto it = manager->eventParamDictionary.find(eventName);
    if (it != manager->eventParamDictionary.end()) {
        it->second.Remove(listener);
    }
}

// Chosen when the argument already is a std::any. A plain int picks the template in the header,
// which runs typed and untyped listeners but not those without argument.
void EventManager::TriggerEvent(const std::string& eventName, const std::any& param) {
    EventManager* manager = Instance();
    if (manager == nullptr) {
        return;
    }
    manager->LogLine("[P] Firing ", eventName);
    // Held while the untyped listeners run: one of them may destroy the manager's object, whose
    // memory lasts until the end of the frame.
    const engine::Ref<EventManager> alive(manager);
    manager->InvokeUntyped(eventName, param);
    if (alive) {
        // Reads the map directly because TriggerEvent(eventName) would log a second line and look
        // the manager up again.
        const auto it = manager->eventDictionary.find(eventName);
        if (it != manager->eventDictionary.end()) {
            it->second.Invoke();
        }
    }
}

void EventManager::InvokeUntyped(const std::string& eventName, const std::any& param) const {
    // Uses find, so firing a name nobody subscribed to does not create an entry.
    const auto it = eventParamDictionary.find(eventName);
    if (it != eventParamDictionary.end()) {
        it->second.Invoke(param);
    }
}

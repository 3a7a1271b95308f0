/*
 * Delivers integer-coded events to listeners on a global channel or on the channel of one scene
 * object, found by its instance id. Both kinds of channel are an InternalEventCollection, so
 * adding, removing and firing share one path down to the listener list of a code. Object channels
 * are made by the first subscription and dropped when they empty or their object is destroyed. A
 * null target is reported and the call does nothing.
 */
#include "common/events/broadcaster.h"

#include "common/misc/current_runtime.h"
#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace Vessmark::Utils {

void Broadcaster::InternalEvent::PrintListeners() const {
    for (const EventListener& listener : m_Event.Items()) {
        ReportEventError(fmt::format("{0}.{1}", listener.DeclaringType(), listener.MethodName()));
    }
}

void Broadcaster::InternalEventCollection::AddListener(int eventCode,
                                                       const EventListener& listener) {
    m_Events[eventCode].AddListener(listener);
}

// The presence of the code decides the result, with no count taken: RemoveListener erases a code
// as soon as its list is empty.
bool Broadcaster::InternalEventCollection::Invoke(int eventCode, const EventParams& args) const {
    const InternalEvent* event = Find(eventCode);
    if (event == nullptr) {
        return false;
    }
    event->Invoke(args);
    return true;
}

void Broadcaster::InternalEventCollection::RemoveListener(int eventCode,
                                                          const EventListener& listener) {
    const auto it = m_Events.find(eventCode);
    if (it == m_Events.end()) {
        return;
    }
    it->second.RemoveListener(listener);
    if (it->second.IsEmpty()) {
        m_Events.erase(it);
    }
}

void Broadcaster::InternalEventCollection::PrintListenersFor(int eventCode) const {
    if (const InternalEvent* event = Find(eventCode)) {
        event->PrintListeners();
    } else {
        ReportEventError(fmt::format("No listeners for event with code {0}", eventCode));
    }
}

void Broadcaster::InternalEventCollection::Clear() {
    for (auto& [code, event] : m_Events) {
        event.RemoveAllListeners();
    }
    m_Events.clear();
}

// The pointer leads into the map. Adding other codes leaves it valid, but erasing this code or
// clearing the collection does not.
const Broadcaster::InternalEvent* Broadcaster::InternalEventCollection::Find(int eventCode) const {
    const auto it = m_Events.find(eventCode);
    return it == m_Events.end() ? nullptr : &it->second;
}

Broadcaster& Broadcaster::Instance() {
    return common::CurrentRuntime().Service<Broadcaster>();
}

// Switches a subscription on the global channel only; object channels need the overloads that take
// a target.
void Broadcaster::SetListener(bool isSubscribe, int eventCode, const EventListener& listener) {
    if (isSubscribe) {
        AddListener(eventCode, listener);
    } else {
        RemoveListener(eventCode, listener);
    }
}

void Broadcaster::AddListener(int eventCode, const EventListener& listener) {
    m_DefaultEventCollection.AddListener(eventCode, listener);
}

void Broadcaster::AddListener(engine::SceneObject* target, int eventCode,
                              const EventListener& listener) {
    if (target == nullptr) {
        ReportEventError("Trying to add listener, but target game object in null");
        return;
    }
    const int id = target->InstanceId();
    auto [it, made] = m_ObjectEventCollection.try_emplace(id);
    // The destruction hook is made once per channel, not once per listener. If the channel is
    // dropped and the object subscribed to again, the entry is new and gets a new hook. The
    // callback captures the id, so it does not need the object pointer.
    if (made) {
        it->second.destroying =
            target->OnDestroying([this, id] { m_ObjectEventCollection.erase(id); });
    }
    it->second.events.AddListener(eventCode, listener);
}

void Broadcaster::RemoveListener(int eventCode, const EventListener& listener) {
    m_DefaultEventCollection.RemoveListener(eventCode, listener);
}

void Broadcaster::RemoveListener(engine::SceneObject* target, int eventCode,
                                 const EventListener& listener) {
    if (target == nullptr) {
        ReportEventError("Trying to remove listener, but target game object in null");
        return;
    }
    const auto it = m_ObjectEventCollection.find(target->InstanceId());
    if (it == m_ObjectEventCollection.end()) {
        return;
    }
    it->second.events.RemoveListener(eventCode, listener);
    // Dropping the empty channel also changes what a later Invoke with requireReceiver reports:
    // once the last listener has gone, the object counts as not registered, rather than as lacking
    // that one code.
    if (it->second.events.Empty()) {
        m_ObjectEventCollection.erase(it);
    }
}

void Broadcaster::Invoke(int eventCode, const EventParams& args) {
    // The result is ignored, so a global event without listeners passes silently, unlike a
    // targeted one with requireReceiver.
    m_DefaultEventCollection.Invoke(eventCode, args);
}

void Broadcaster::Invoke(engine::SceneObject* target, int eventCode, bool requireReceiver,
                         const EventParams& args) {
    if (target == nullptr) {
        ReportEventError("Target game object is null");
        return;
    }
    const auto it = m_ObjectEventCollection.find(target->InstanceId());
    if (it == m_ObjectEventCollection.end()) {
        if (requireReceiver) {
            ReportEventError(
                fmt::format("Target game object {0} doesn't registered", target->Name()));
        }
        return;
    }
    // The inner Invoke must stay on the left of the condition. With the operands swapped, a false
    // requireReceiver would skip the delivery itself, not just the error line.
    if (!it->second.events.Invoke(eventCode, args) && requireReceiver) {
        ReportEventError(fmt::format(
            "Unable to find any event with code {0} that is registered for game object {1}",
            eventCode, target->Name()));
    }
}

void Broadcaster::Invoke(engine::Component* target, int eventCode, bool requireReceiver,
                         const EventParams& args) {
    if (target == nullptr) {
        ReportEventError("Target component is null");
        return;
    }
    // Components have no channel of their own: firing at either of two components on one object
    // reaches the same listeners.
    Invoke(&target->Owner(), eventCode, requireReceiver, args);
}

void Broadcaster::ClearAndRemoveAllListeners() {
    m_DefaultEventCollection.Clear();
    // Moved out first: clearing may release what listeners hold, and that may reach back here.
    auto channels = std::move(m_ObjectEventCollection);
    // A moved-from map is valid but its contents are unspecified, so it is emptied explicitly
    // before any listener is released.
    m_ObjectEventCollection.clear();
    // A removal that comes back here during this loop finds no channel and returns, and a new
    // subscription goes into the member map, which the loop does not touch.
    for (auto& [id, channel] : channels) {
        channel.events.Clear();
    }
}

void Broadcaster::PrintListenersFor(int eventCode) {
    m_DefaultEventCollection.PrintListenersFor(eventCode);
}

const Broadcaster::InternalEventCollection* Broadcaster::ObjectChannel(
    const engine::SceneObject& target) const {
    const auto it = m_ObjectEventCollection.find(target.InstanceId());
    return it == m_ObjectEventCollection.end() ? nullptr : &it->second.events;
}

}  // namespace Vessmark::Utils

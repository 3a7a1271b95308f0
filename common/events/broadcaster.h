#pragma once

#include <map>
#include <unordered_map>

#include "common/events/event_params.h"
#include "engine/core/listener.h"
#include "engine/core/scoped_connection.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace Vessmark::Utils {

using EventListener = engine::Listener<void(EventParams)>;

class IBroadcaster {
public:
    virtual ~IBroadcaster() = default;
    virtual void SetListener(bool isSubscribe, int eventCode, const EventListener& listener) = 0;
    virtual void AddListener(int eventCode, const EventListener& listener) = 0;
    virtual void AddListener(engine::SceneObject* target, int eventCode,
                             const EventListener& listener) = 0;
    virtual void RemoveListener(int eventCode, const EventListener& listener) = 0;
    virtual void RemoveListener(engine::SceneObject* target, int eventCode,
                                const EventListener& listener) = 0;
    virtual void Invoke(int eventCode, const EventParams& args) = 0;
    virtual void Invoke(engine::SceneObject* target, int eventCode, bool requireReceiver,
                        const EventParams& args) = 0;
    virtual void Invoke(engine::Component* target, int eventCode, bool requireReceiver,
                        const EventParams& args) = 0;
    virtual void ClearAndRemoveAllListeners() = 0;
    virtual void PrintListenersFor(int eventCode) = 0;
};

// A hub of integer-coded events: one global channel and one channel per scene object. A code
// lives on a channel while it has listeners, and an object's channel while it has codes; the
// channel also goes when its object is destroyed, so its listeners and what they hold do not
// outlive it. Diagnostic lines go to ReportEventError. One instance per Runtime.
class Broadcaster final : public IBroadcaster {
public:
    class InternalEvent {
    public:
        void AddListener(const EventListener& listener) { m_Event.Add(listener); }
        void RemoveListener(const EventListener& listener) { m_Event.Remove(listener); }
        void RemoveAllListeners() { m_Event.Clear(); }
        void Invoke(const EventParams& args) const { m_Event.Invoke(args); }
        int ListenerCount() const { return static_cast<int>(m_Event.Count()); }
        bool IsEmpty() const { return m_Event.Empty(); }
        void PrintListeners() const;

    private:
        engine::ListenerList<void(EventParams)> m_Event;
    };

    class InternalEventCollection {
    public:
        void AddListener(int eventCode, const EventListener& listener);
        // False when the code has no listener here.
        bool Invoke(int eventCode, const EventParams& args) const;
        // Drops the code when its last listener goes.
        void RemoveListener(int eventCode, const EventListener& listener);
        void PrintListenersFor(int eventCode) const;
        void Clear();
        bool Empty() const { return m_Events.empty(); }
        const InternalEvent* Find(int eventCode) const;

        auto begin() const { return m_Events.begin(); }
        auto end() const { return m_Events.end(); }

    private:
        std::map<int, InternalEvent> m_Events;
    };

    // The current Runtime's broadcaster, made on first use.
    static Broadcaster& Instance();

    void SetListener(bool isSubscribe, int eventCode, const EventListener& listener) override;
    void AddListener(int eventCode, const EventListener& listener) override;
    void AddListener(engine::SceneObject* target, int eventCode,
                     const EventListener& listener) override;
    void RemoveListener(int eventCode, const EventListener& listener) override;
    void RemoveListener(engine::SceneObject* target, int eventCode,
                        const EventListener& listener) override;
    void Invoke(int eventCode, const EventParams& args) override;
    void Invoke(engine::SceneObject* target, int eventCode, bool requireReceiver,
                const EventParams& args) override;
    void Invoke(engine::Component* target, int eventCode, bool requireReceiver,
                const EventParams& args) override;
    void ClearAndRemoveAllListeners() override;
    void PrintListenersFor(int eventCode) override;

    const InternalEventCollection& GlobalChannel() const { return m_DefaultEventCollection; }
    // The object's channel, or null when it has none.
    const InternalEventCollection* ObjectChannel(const engine::SceneObject& target) const;
    std::size_t ObjectChannelCount() const { return m_ObjectEventCollection.size(); }

private:
    struct ObjectEvents {
        InternalEventCollection events;
        engine::ScopedConnection destroying;
    };

    InternalEventCollection m_DefaultEventCollection;
    std::unordered_map<int, ObjectEvents> m_ObjectEventCollection;
};

}  // namespace Vessmark::Utils

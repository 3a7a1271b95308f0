/*
 * Keeps one subject per event kind, indexed by the kind's value: subscribing through the stream
 * makes the trigger receive that kind, and delivered events are passed on to its subscribers.
 */
#include "engine/ui/pointer_event_trigger.h"

#include "engine/core/scene_object.h"

namespace engine::ui {

rx::Observable<PointerEventData> PointerEventTrigger::On(PointerEventKind kind) const {
    return subjects_[static_cast<int>(kind)].AsObservable();
}

bool PointerEventTrigger::Receives(PointerEventKind kind) const {
    return subjects_[static_cast<int>(kind)].HasObservers();
}

void PointerEventTrigger::OnPointerEvent(PointerEventKind kind, const PointerEventData& data) {
    subjects_[static_cast<int>(kind)].OnNext(data);
}

PointerEventTrigger& PointerEvents(SceneObject& object) {
    // Reusing the trigger lets several callers share its subjects.
    if (auto* trigger = object.GetComponent<PointerEventTrigger>()) {
        return *trigger;
    }
    return object.AddComponent<PointerEventTrigger>();
}

}  // namespace engine::ui

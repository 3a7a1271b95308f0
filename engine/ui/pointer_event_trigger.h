#pragma once

#include "engine/core/behaviour.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

// Hands the pointer events of its object out as streams, for code that subscribes rather than
// derives a receiver. It takes only the kinds somebody has subscribed to, so that it does not
// catch events an ancestor's receiver should get; PointerEvents(object) finds or adds it.
class PointerEventTrigger : public Behaviour, public PointerEventReceiver {
public:
    rx::Observable<PointerEventData> On(PointerEventKind kind) const;
    rx::Observable<PointerEventData> OnPointerDownAsObservable() const {
        return On(PointerEventKind::Down);
    }
    rx::Observable<PointerEventData> OnPointerUpAsObservable() const {
        return On(PointerEventKind::Up);
    }
    rx::Observable<PointerEventData> OnPointerClickAsObservable() const {
        return On(PointerEventKind::Click);
    }
    rx::Observable<PointerEventData> OnBeginDragAsObservable() const {
        return On(PointerEventKind::BeginDrag);
    }
    rx::Observable<PointerEventData> OnDragAsObservable() const {
        return On(PointerEventKind::Drag);
    }
    rx::Observable<PointerEventData> OnEndDragAsObservable() const {
        return On(PointerEventKind::EndDrag);
    }
    rx::Observable<PointerEventData> OnDropAsObservable() const {
        return On(PointerEventKind::Drop);
    }

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    rx::Subject<PointerEventData> subjects_[static_cast<int>(PointerEventKind::Count)];
};

PointerEventTrigger& PointerEvents(SceneObject& object);

}  // namespace engine::ui

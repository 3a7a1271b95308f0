#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rx/observable.h"
#include "engine/rx/observable_value.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/ui/pointer_event.h"

namespace engine::ui {

class Graphic;

// A control the player can press. It reacts only while interactable itself and under canvas
// groups that are all interactable.
class Selectable : public Behaviour, public PointerEventReceiver {
public:
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag, the canvas groups above it and its being active and enabled.
    bool IsInteractable() const;

private:
    bool interactable_ = true;
};

// Clicks and presses, as streams. A click needs the press and the release on the button and no
// drag in between. A subclass changes what a press, a release, the pointer's leaving and a click
// do by overriding their handlers; calling the base handler passes the event on to the streams.
class Button : public Selectable {
public:
    rx::Observable<rx::Unit> OnClickAsObservable() const { return clicked_.AsObservable(); }
    rx::Observable<PointerEventData> OnPointerDownAsObservable() const {
        return pressed_.AsObservable();
    }

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) final;

protected:
    // Raises the press stream when interactable.
    virtual void OnPointerDown(const PointerEventData& data);
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // Raises the click stream when interactable.
    virtual void OnPointerClick(const PointerEventData& data);

private:
    rx::Subject<rx::Unit> clicked_;
    rx::Subject<PointerEventData> pressed_;
};

// A switch flipped by a click. Its value stream hands the current value at once and then every
// change, whoever makes it.
class Toggle : public Selectable {
public:
    bool IsOn() const { return isOn_.Value(); }
    void SetIsOn(bool on);
    rx::Observable<bool> OnValueChangedAsObservable() const { return isOn_.AsObservable(); }
    // The mark drawn while the toggle is on (enabled exactly then); optional.
    void SetGraphic(Graphic* graphic);

    bool Receives(PointerEventKind kind) const override;
    void OnPointerEvent(PointerEventKind kind, const PointerEventData& data) override;

private:
    rx::ObservableValue<bool> isOn_{true};
    Ref<Graphic> graphic_;
};

}  // namespace engine::ui

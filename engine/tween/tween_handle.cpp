/*
 * Forwards handle operations to the TweenManager, passing the id so that the manager decides
 * whether the tween still exists. The null checks here cover only default handles, which have no
 * manager. Settings write straight into the record that Editable finds, and the sequence builders
 * funnel through Place into AddChild. Builders return a copy of the handle even when nothing was
 * changed, so chains go on.
 */
#include "engine/tween/tween_handle.h"

namespace engine::tween {

void TweenHandle::Kill(bool complete) const {
    if (manager_ != nullptr) {
        manager_->Kill(id_, complete);
    }
}

void TweenHandle::Complete() const {
    if (manager_ != nullptr) {
        manager_->Complete(id_);
    }
}

void TweenHandle::Rewind() const {
    if (manager_ != nullptr) {
        manager_->Rewind(id_);
    }
}

void TweenHandle::Restart() const {
    if (manager_ != nullptr) {
        manager_->Restart(id_);
    }
}

void TweenHandle::Pause() const {
    if (manager_ != nullptr) {
        manager_->SetPlaying(id_, false);
    }
}

void TweenHandle::Play() const {
    if (manager_ != nullptr) {
        manager_->SetPlaying(id_, true);
    }
}

// Clears a curve set earlier, so the later of WithEase and WithCurve wins. Extras are only touched
// if they already exist, which spares plain tweens from getting them.
Tween Tween::WithEase(Ease ease) const {
    if (detail::TweenRecord* record = Editable()) {
        record->ease = ease;
        if (record->extras) {
            record->extras->curve = nullptr;
        }
    }
    return *this;
}

Tween Tween::WithCurve(EaseCurve curve) const {
    if (detail::TweenRecord* record = Editable()) {
        record->Extras().curve = std::move(curve);
    }
    return *this;
}

Tween Tween::Relative(bool relative) const {
    if (detail::TweenRecord* record = Editable()) {
        record->relative = relative;
    }
    return *this;
}

// Takes the base handle, so a Sequence can be nested just like a Tween. The time counts only for
// AtTime; Then and With pass 0 as a filler.
Sequence Sequence::Place(const TweenHandle& tween, TweenManager::Placement placement,
                         float time) const {
    if (manager_ != nullptr) {
        // A tween of another Runtime is passed as no tween, which the manager reports.
        const TweenId child = tween.Manager() == manager_ ? tween.Id() : TweenId{};
        manager_->AddChild(id_, child, placement, time);
    }
    return *this;
}

Sequence Sequence::Then(const TweenHandle& tween) const {
    return Place(tween, TweenManager::Placement::AtEnd, 0.0f);
}

Sequence Sequence::With(const TweenHandle& tween) const {
    return Place(tween, TweenManager::Placement::WithPrevious, 0.0f);
}

Sequence Sequence::At(float time, const TweenHandle& tween) const {
    return Place(tween, TweenManager::Placement::AtTime, time);
}

Sequence Sequence::Gap(float seconds) const {
    if (manager_ != nullptr) {
        manager_->AddGap(id_, seconds);
    }
    return *this;
}

// Calls go in as children of the timeline, so a With after ThenCall lines up with the call, not
// with the tween before it.
Sequence Sequence::ThenCall(std::function<void()> callback) const {
    if (manager_ != nullptr) {
        manager_->AddCallback(id_, std::move(callback), TweenManager::Placement::AtEnd);
    }
    return *this;
}

Sequence Sequence::CallAt(float time, std::function<void()> callback) const {
    if (manager_ != nullptr) {
        manager_->AddCallback(id_, std::move(callback), TweenManager::Placement::AtTime, time);
    }
    return *this;
}

}  // namespace engine::tween

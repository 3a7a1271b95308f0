#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "engine/rx/fwd.h"
#include "engine/rx/observable.h"
#include "engine/rx/observer_list.h"
#include "engine/rx/subscribable.h"

namespace engine::rx {

namespace detail {

template <class T>
struct ValueCore {
    explicit ValueCore(T initial) : value(std::move(initial)) {}

    // Subscribes and hands the current value over at once.
    static Disposable Attach(const std::shared_ptr<ValueCore>& core, const Observer<T>& observer) {
        Disposable subscription = ObserverList<T>::Add(Observers(core), observer);
        if (!core->observers.IsClosed()) {
            // A copy: the handler may set a new value while it holds this one.
            const T current = core->value;
            observer.OnNext(current);
        }
        return subscription;
    }

    static std::shared_ptr<ObserverList<T>> Observers(const std::shared_ptr<ValueCore>& core) {
        return {core, &core->observers};
    }

    // Latest value wins: when a handler sets a newer value, that value has already gone to
    // every subscriber, so this notification stops rather than deliver a stale one afterwards.
    void Notify(const T& newValue) {
        const std::uint64_t version = ++changes;
        observers.ForEachLive([&](const Observer<T>& observer) {
            if (changes != version) {
                return false;
            }
            observer.DeliverFromList(newValue);
            return true;
        });
    }

    T value;
    ObserverList<T> observers;
    std::uint64_t changes = 0;
};

// What the value and its read-only view share: reading and subscribing.
template <class T>
class ValueReader : public Subscribable<ValueReader<T>, T> {
public:
    const T& Value() const { return core_->value; }

    Observable<T> AsObservable() const {
        return Observable<T>::Create(
            [core = core_](Observer<T> observer) { return Core::Attach(core, observer); });
    }

    bool HasObservers() const { return core_->observers.Count() > 0; }

protected:
    using Core = ValueCore<T>;
    explicit ValueReader(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ValueReader(const ValueReader&) = default;
    ValueReader& operator=(const ValueReader&) = default;
    ~ValueReader() = default;

    std::shared_ptr<Core> core_;

private:
    friend class Subscribable<ValueReader<T>, T>;
    Disposable Attach(const Observer<T>& observer) const { return Core::Attach(core_, observer); }
};

}  // namespace detail

// A value that tells its subscribers about changes. A new subscriber gets the current value at
// once; afterwards subscribers hear only of a set to a different value (operator==, so two
// Ref<T> are equal when they point at the same object, and a destroyed object reads as null).
// Destroying the value completes its subscribers.
//
// A copy takes the value, not the subscribers, so components holding one stay copyable; that
// holds for moves too.
template <class T>
class ObservableValue : public detail::ValueReader<T> {
public:
    ObservableValue() requires std::default_initializable<T> : ObservableValue(T{}) {}
    explicit ObservableValue(T initial)
        : detail::ValueReader<T>(std::make_shared<Core>(std::move(initial))) {}
    ObservableValue(const ObservableValue& other) : ObservableValue(other.Value()) {}
    // Sets the other's value, notifying this one's subscribers if it differs.
    ObservableValue& operator=(const ObservableValue& other) {
        SetValue(other.Value());
        return *this;
    }
    ~ObservableValue() { ObserverList<T>::Retire(Core::Observers(this->core_)); }

    ObservableValue& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }

    void SetValue(T value) {
        if (this->core_->value == value) {
            return;
        }
        SetValueAndNotify(std::move(value));
    }

    // Sets and notifies even when the value is unchanged.
    void SetValueAndNotify(T value) {
        this->core_->value = value;
        this->core_->Notify(value);
    }

    ReadOnlyObservableValue<T> AsReadOnly() const {
        return ReadOnlyObservableValue<T>(this->core_);
    }
    operator ReadOnlyObservableValue<T>() const { return AsReadOnly(); }

private:
    using Core = detail::ValueCore<T>;
};

// A view of an ObservableValue that can be read and subscribed to but not set. It shares the
// value's state, so it stays readable after the value itself is gone.
template <class T>
class ReadOnlyObservableValue : public detail::ValueReader<T> {
private:
    friend class ObservableValue<T>;
    explicit ReadOnlyObservableValue(std::shared_ptr<detail::ValueCore<T>> core)
        : detail::ValueReader<T>(std::move(core)) {}
};

}  // namespace engine::rx

#pragma once

#include <type_traits>
#include <utility>

#include "engine/rx/fwd.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"

namespace engine::rx {

// Notifies its subscribers on every Execute, with an argument or (Command<>) without one.
// Copies start with no subscribers, as subjects do.
template <class T>
class Command {
public:
    using NextHandler = typename Subject<T>::NextHandler;

    void Execute(const T& argument) const { subject_.OnNext(argument); }
    void Execute() const requires std::is_same_v<T, Unit> { subject_.OnNext(Unit{}); }

    Disposable Subscribe(NextHandler onExecute) const {
        return subject_.Subscribe(std::move(onExecute));
    }
    Observable<T> AsObservable() const { return subject_.AsObservable(); }
    bool HasObservers() const { return subject_.HasObservers(); }

private:
    Subject<T> subject_;
};

}  // namespace engine::rx

#pragma once

#include <memory>
#include <typeindex>
#include <unordered_map>

#include "common/modules/contract.h"
#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/subject.h"

namespace Vessmark::Common {

// A registry of module contracts keyed by their class: one contract per class, looked up at
// once, awaited until it registers, or followed through every registration.
class Container {
public:
    Container();
    ~Container();
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    // Registers `contract` under its own class. A null contract throws std::invalid_argument; a
    // class already registered, or this contract already registered, throws std::logic_error.
    // Disposing the result unregisters the contract; once another contract has taken its class,
    // the old handle leaves the newer one alone.
    engine::rx::Disposable Register(std::shared_ptr<Contract<>> contract);

    // The contract registered under T, or null.
    template <class T>
    std::shared_ptr<T> Resolve() const {
        auto found = state_->contracts.find(std::type_index(typeid(T)));
        return found == state_->contracts.end() ? nullptr
                                                : std::static_pointer_cast<T>(found->second);
    }

    // On each subscription: the contract registered under T now, or the first contract that is
    // a T to register later; then completes.
    template <class T>
    engine::rx::Observable<std::shared_ptr<T>> ResolveAsync() {
        return Follow<T>(true);
    }

    // On each subscription: the contract registered under T now, if any, then every later
    // registration of a T; never completes.
    template <class T>
    engine::rx::Observable<std::shared_ptr<T>> ResolveStream() {
        return Follow<T>(false);
    }

    // Removes every registration.
    void Dispose();

private:
    struct State {
        std::unordered_map<std::type_index, std::shared_ptr<Contract<>>> contracts;
        engine::rx::Subject<std::shared_ptr<Contract<>>> newContract;
    };

    template <class T>
    engine::rx::Observable<std::shared_ptr<T>> Follow(bool once) {
        std::weak_ptr<State> weak = state_;
        return engine::rx::Observable<std::shared_ptr<T>>::Create(
            [weak, once](engine::rx::Observer<std::shared_ptr<T>> observer) {
                std::shared_ptr<State> state = weak.lock();
                if (!state) {
                    return engine::rx::Disposable{};
                }
                auto found = state->contracts.find(std::type_index(typeid(T)));
                if (found != state->contracts.end()) {
                    observer.OnNext(std::static_pointer_cast<T>(found->second));
                    if (once) {
                        observer.OnCompleted();
                        return engine::rx::Disposable{};
                    }
                }
                return state->newContract.Subscribe(
                    [observer, once](const std::shared_ptr<Contract<>>& contract) {
                        if (auto typed = std::dynamic_pointer_cast<T>(contract)) {
                            observer.OnNext(typed);
                            if (once) {
                                observer.OnCompleted();
                            }
                        }
                    });
            });
    }

    std::shared_ptr<State> state_;
};

// The application's one container of module contracts, kept by the current Runtime.
class Modules {
public:
    Modules() = delete;
    static Container& All();
};

}  // namespace Vessmark::Common

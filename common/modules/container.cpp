/*
 * Keeps contracts in a map keyed by class and announces each registration to subscribers. The map
 * and the subject live in one shared State, which handles reach only through weak pointers, so a
 * handle that outlives the container does nothing.
 */
#include "common/modules/container.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/type_name.h"

namespace Vessmark::Common {

Container::Container() : state_(std::make_shared<State>()) {}

Container::~Container() {
    Dispose();
}

engine::rx::Disposable Container::Register(std::shared_ptr<Contract<>> contract) {
    detail::RequireArgument(contract.get(), "contract");
    // The object's dynamic class is the key, so Resolve on a base class does not find it.
    const std::type_index type(typeid(*contract));
    bool taken = state_->contracts.contains(type);
    for (const auto& [key, registered] : state_->contracts) {
        taken = taken || registered == contract;
    }
    if (taken) {
        throw std::logic_error(fmt::format("Current type {} of contract is exists in container",
                                           engine::NamesOf(typeid(*contract)).qualifiedName));
    }
    state_->contracts.emplace(type, contract);
    std::weak_ptr<State> weak = state_;
    std::weak_ptr<Contract<>> registered = contract;
    auto handle = engine::rx::Disposable::Create([weak, type, registered] {
        std::shared_ptr<State> state = weak.lock();
        if (!state) {
            return;
        }
        auto found = state->contracts.find(type);
        if (found != state->contracts.end() && found->second == registered.lock()) {
            state->contracts.erase(found);
        }
    });
    // Sent after the map holds the contract, so a subscriber that calls Resolve already finds it.
    state_->newContract.OnNext(contract);
    return handle;
}

void Container::Dispose() {
    // The subject stays open, so streams still deliver later registrations.
    state_->contracts.clear();
}

Container& Modules::All() {
    return common::CurrentRuntime().Service<Container>();
}

}  // namespace Vessmark::Common

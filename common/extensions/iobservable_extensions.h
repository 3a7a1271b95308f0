#pragma once

#include <memory>
#include <utility>

#include "engine/rx/disposable.h"

namespace Vessmark::Common::Extensions {

class IObservableExtensions {
public:
    // Runs scenario->Run(value) for every value of `stream` (an observable, subject, value or
    // command); the subscription keeps the scenario alive.
    template <class Stream, class ScenarioType>
    static engine::rx::Disposable SubscribeScenario(const Stream& stream,
                                                    std::shared_ptr<ScenarioType> scenario) {
        return stream.Subscribe(
            [scenario = std::move(scenario)](const auto& value) { scenario->Run(value); });
    }
};

}  // namespace Vessmark::Common::Extensions

#pragma once

#include <memory>
#include <utility>

#include "engine/rx/disposable.h"
#include "engine/rx/observable.h"
#include "engine/rx/unit.h"
#include "engine/ui/fwd.h"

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

    // The button's clicks, each passing only when none passed in the 0.5 s of scaled time
    // before it.
    static engine::rx::Observable<engine::rx::Unit> OnThrottledClickAsObservable(
        const engine::ui::Button& button);
};

}  // namespace Vessmark::Common::Extensions

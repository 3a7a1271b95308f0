/*
 * Derives a rate-limited click stream from a button.
 */
#include "common/extensions/iobservable_extensions.h"

#include "engine/rx/pipe.h"
#include "engine/rx/throttle_first.h"
#include "engine/ui/selectable.h"

namespace Vessmark::Common::Extensions {

namespace {
constexpr double kClickThrottleSeconds = 0.5;
}

engine::rx::Observable<engine::rx::Unit> IObservableExtensions::OnThrottledClickAsObservable(
    const engine::ui::Button& button) {
    // Clicks at 0, 0.3 and 0.6 s let the first and third through; the dropped one does not extend
    // the wait.
    return button.OnClickAsObservable() | engine::rx::ThrottleFirst(kClickThrottleSeconds);
}

}  // namespace Vessmark::Common::Extensions

/*
 * Writes an event diagnostic to the log facade first, then emits it through the current Runtime's
 * service, if any.
 */
#include "common/events/event_errors.h"

#include "common/log/vessmark_log.h"
#include "engine/core/runtime.h"

namespace Vessmark::Utils {

void ReportEventError(const std::string& text) {
    Common::VessmarkLog::LogError(text);
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->Service<EventErrors>().Reported.Emit(text);
    }
}

}  // namespace Vessmark::Utils

#pragma once

#include <string>

#include "engine/core/signal.h"

namespace Vessmark::Utils {

// Where the event hubs' diagnostic lines go. They are written to the studio log facade, which
// prints nothing by design; the Runtime's EventErrors service also hands them to its listeners,
// so tools and tests can see them. Without a Runtime the line only reaches the facade.
struct EventErrors {
    engine::Signal<const std::string&> Reported;
};

void ReportEventError(const std::string& text);

}  // namespace Vessmark::Utils

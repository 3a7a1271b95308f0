#pragma once

#include <string>
#include <vector>

#include "common/events/event_errors.h"
#include "engine/core/runtime.h"

namespace events_test {

// Collects the event hubs' diagnostic lines of a Runtime while it lives.
class ReportedErrors {
public:
    explicit ReportedErrors(engine::Runtime& runtime)
        : connection_(runtime.Service<Vessmark::Utils::EventErrors>().Reported.ConnectScoped(
              [this](const std::string& text) { lines.push_back(text); })) {}

    std::vector<std::string> lines;

private:
    engine::ScopedConnection connection_;
};

}  // namespace events_test

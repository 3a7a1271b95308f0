/*
 * Funnels the three round events into one helper, which sends the level number to the analytics
 * service of the current runtime and mirrors it to the log.
 */
#include "app/game/analytics_helper.h"

#include <string>

#include "app/services/outside_services.h"
#include "engine/core/runtime.h"

namespace {

void SendProgression(ProgressionStatus status, int level) {
    engine::Runtime* runtime = engine::Runtime::Current();
    // Without a current runtime the event is dropped silently.
    if (runtime == nullptr) {
        return;
    }
    // Widened before the addition, so the largest int cannot overflow; stored level 0 goes out as
    // "1".
    const std::string progression = std::to_string(static_cast<long long>(level) + 1);
    runtime->Service<OutsideServices>().Analytics().Progression(status, progression);
    if (AnalyticsHelper::Track::LogToConsole) {
        runtime->Log().Format(engine::LogType::Log, "[Analytics] {0} {1}",
                              ProgressionStatusName(status), progression);
    }
}

}  // namespace

void AnalyticsHelper::Track::LevelStart(int level) {
    SendProgression(ProgressionStatus::Start, level);
}

void AnalyticsHelper::Track::LevelCompleted(int level) {
    SendProgression(ProgressionStatus::Complete, level);
}

void AnalyticsHelper::Track::LevelFailed(int level) {
    SendProgression(ProgressionStatus::Fail, level);
}

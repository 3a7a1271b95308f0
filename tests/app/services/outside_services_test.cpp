/*
 * Tests the path of progress events from the tracking helper through the service to an analytics
 * backend: a recording one, and the file-based one that is in use when a test sets none.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/game/analytics_helper.h"
#include "app/services/outside_services.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {
namespace {

class OutsideServicesTest : public testing_support::RuntimeFixture {
protected:
    std::vector<std::string> FileLines() const {
        // A file that does not exist leaves the stream failed, so the result is an empty list and
        // not an error.
        std::ifstream in(DataDir() / OutsideServices::kAnalyticsFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

// The stored index is zero-based; the events carry the number the player sees.
TEST_F(OutsideServicesTest, ProgressionEventsCarryTheLevelNumberThePlayerSees) {
    auto recording = std::make_unique<RecordingAnalytics>();
    // The reference is taken before the move, because the service then owns the recorder and the
    // unique_ptr is empty.
    RecordingAnalytics& analytics = *recording;
    Rt().Service<OutsideServices>().SetAnalytics(std::move(recording));
    AnalyticsHelper::Track::LevelStart(0);
    AnalyticsHelper::Track::LevelCompleted(0);
    AnalyticsHelper::Track::LevelFailed(9);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"Start 1", "Complete 1", "Fail 10"}));
    EXPECT_EQ(CountLogged(engine::LogType::Log, "[Analytics] Start 1"), 1);
}

TEST_F(OutsideServicesTest, TheDesktopAnalyticsAppendOneLineAnEventToTheDataFolder) {
    AnalyticsHelper::Track::LevelStart(2);
    AnalyticsHelper::Track::LevelFailed(2);
    EXPECT_EQ(FileLines(), (std::vector<std::string>{"Start 3", "Fail 3"}));
}

TEST_F(OutsideServicesTest, AnAnalyticsFileThatCannotBeWrittenIsReportedOnce) {
    // The absent folder makes the file impossible to open. Two events follow, yet one error line
    // is expected, so a lasting failure does not fill the log.
    Rt().Service<OutsideServices>().SetAnalytics(
        std::make_unique<FileAnalytics>(DataDir() / "missing" / "analytics.log", Rt()));
    AnalyticsHelper::Track::LevelStart(0);
    AnalyticsHelper::Track::LevelStart(1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[Analytics] Cannot write"), 1);
}

}  // namespace
}  // namespace app_test

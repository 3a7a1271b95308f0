#include "common/extensions/iobservable_extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/rx/subject.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::IObservableExtensions;

class RecordingScenario {
public:
    void Run(int args) { runs.push_back(args); }
    std::vector<int> runs;
};

class IObservableExtensionsTest : public testing_support::RuntimeFixture {};

TEST_F(IObservableExtensionsTest, SubscribeScenarioRunsItForEveryValueUntilDisposed) {
    engine::rx::Subject<int> stream;
    auto scenario = std::make_shared<RecordingScenario>();
    std::weak_ptr<RecordingScenario> watched = scenario;

    engine::rx::Disposable subscription =
        IObservableExtensions::SubscribeScenario(stream.AsObservable(), scenario);
    stream.OnNext(1);
    stream.OnNext(2);
    EXPECT_EQ(scenario->runs, (std::vector<int>{1, 2}));

    scenario.reset();
    EXPECT_FALSE(watched.expired());
    stream.OnNext(3);
    EXPECT_EQ(watched.lock()->runs, (std::vector<int>{1, 2, 3}));

    subscription.Dispose();
    stream.OnNext(4);
    EXPECT_TRUE(watched.expired());
}

}  // namespace

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/runtime.h"

namespace testing_support {

struct LoggedMessage {
    std::string text;
    std::string stack;
    engine::LogType type;
};

// A fresh Runtime per test with manual real and wall clocks, a private data folder, the engine
// log captured (and not printed), and helpers that step frames.
class RuntimeFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    RuntimeFixture();
    ~RuntimeFixture() override;
    // Shuts the Runtime down before members of derived fixtures are destroyed, since teardown
    // callbacks may still use them. A derived TearDown must call this one.
    void TearDown() override;

    engine::Runtime& Rt() { return *runtime_; }
    engine::ManualRealClock& RealClock() { return *realClock_; }
    engine::ManualWallClock& WallClock() { return *wallClock_; }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    // One frame of `dt` seconds; real time moves by the same amount first.
    void Step(float dt = kFrame);
    void RunFrames(int count, float dt = kFrame);
    // Steps until the predicate holds (checked before each frame); false if it never did
    // within `frameLimit` frames.
    bool RunUntil(const std::function<bool()>& predicate, int frameLimit = 1000, float dt = kFrame);
    // Moves real time with no frame running; real-time deadlines that fall due are delivered.
    void AdvanceRealTime(double seconds);

    const std::vector<LoggedMessage>& Logged() const { return logged_; }
    // How many captured messages of `type` contain `fragment`.
    int CountLogged(engine::LogType type, std::string_view fragment) const;
    void ClearLogged() { logged_.clear(); }

private:
    std::filesystem::path dataDir_;
    std::shared_ptr<engine::ManualRealClock> realClock_;
    std::shared_ptr<engine::ManualWallClock> wallClock_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<LoggedMessage> logged_;
};

}  // namespace testing_support

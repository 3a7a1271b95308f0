/*
 * Runs the whole game inside a test process, one frame at a time, and gives tests access to its
 * managers, log and analytics. GameTest prepares an empty data folder and NewRun builds an
 * InProcessGame on it; the test then calls Start or RunToFirstRound before it looks at game state.
 * RunUntil and RunSeconds both advance through Step, so waiting costs frames, not real time.
 * Managers are resolved without naming a runtime, and NewRun ends the previous run before it
 * builds the next.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/app_core.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "app/services/outside_services.h"
#include "common/managers/managers.h"
#include "content/start_game.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"

namespace content_test {

// One run of the whole game in-process: a Runtime on a given data folder with a manual real
// clock, the engine log captured, started through content::StartGame.
class InProcessGame {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit InProcessGame(const std::filesystem::path& dataDir)
        : clock_(std::make_shared<engine::ManualRealClock>()) {
        engine::RuntimeOptions options;
        options.realClock = clock_;
        options.dataDir = dataDir;
        runtime_ = std::make_unique<engine::Runtime>(options);
        runtime_->Log().SetOutputEnabled(false);
        // The handler captures this, so the object must stay at one address while the runtime
        // lives.
        runtime_->Log().MessageLogged.Connect(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                logged_.push_back({text, type});
            });
    }
    ~InProcessGame() {
        if (runtime_) {
            // Shutdown runs while logged_ still exists: members are destroyed in reverse order, so
            // logged_ goes before runtime_.
            runtime_->Shutdown();
        }
    }

    engine::Runtime& Rt() { return *runtime_; }
    bool Start() { return content::StartGame(*runtime_); }

    void Step(float dt = kFrame) {
        // The runtime shares this clock, so it is moved first and the frame already sees the new
        // time.
        clock_->Advance(dt);
        runtime_->RunFrame(dt);
    }
    // The predicate is tested before each step, so one that already holds costs no frame, and once
    // more after the last. The default 2000 frames are about 33 seconds of game time.
    bool RunUntil(const std::function<bool()>& predicate, int frameLimit = 2000) {
        for (int i = 0; i < frameLimit; ++i) {
            if (predicate()) {
                return true;
            }
            Step();
        }
        return predicate();
    }
    void RunSeconds(double seconds) {
        // Rounds up to whole frames: 1.0 gives 60 steps, and zero or less gives none.
        for (double t = 0.0; t < seconds; t += kFrame) {
            Step();
        }
    }

    template <class T>
    T* Manager() const {
        return Vessmark::Common::Managers::Resolve<T>();
    }
    // Dereferenced unchecked, so the manager must already be registered; RunToFirstRound tests the
    // pointer itself while start-up is under way.
    MGame& Game() const { return *Manager<MGame>(); }
    MData& Data() const { return *Manager<MData>(); }

    // Runs start-up until the first round has started; false if it did not within the limit.
    bool RunToFirstRound() {
        return Start() && RunUntil([this] {
                   MGame* game = Manager<MGame>();
                   return AppCore::AppInitialized().Value() && game != nullptr &&
                          game->ActiveGameplay.Value();
               });
    }

    int CountLogged(engine::LogType type, std::string_view fragment) const {
        int count = 0;
        for (const auto& [text, loggedType] : logged_) {
            count += loggedType == type && text.find(fragment) != std::string::npos;
        }
        return count;
    }
    int CountLoggedAnyType(std::string_view fragment) const {
        int count = 0;
        for (const auto& entry : logged_) {
            count += entry.first.find(fragment) != std::string::npos;
        }
        return count;
    }

    // The lines of the desktop analytics log in the data folder.
    std::vector<std::string> AnalyticsLines() const {
        // Read afresh on each call; a file that does not exist yet gives an empty list.
        std::ifstream in(runtime_->App().PersistentDataPath() /
                         OutsideServices::kAnalyticsFileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::shared_ptr<engine::ManualRealClock> clock_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::vector<std::pair<std::string, engine::LogType>> logged_;
};

// A private data folder per test, removed afterwards.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps test processes running side by side apart, and the suite and test
        // names separate tests within one.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("merge-battle-game-" + std::to_string(::getpid())) /
                   (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    ~GameTest() override {
        // The game shuts down before its folder is removed.
        run.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        // Removes the shared parent only when it is empty; the error code keeps a failure from
        // throwing out of the destructor.
        std::filesystem::remove(dataDir_.parent_path(), ignored);
    }

    InProcessGame& NewRun() {
        // Without this reset the new game would be built while the old one was still alive.
        // References from an earlier NewRun dangle from here on, but the data folder keeps its
        // contents.
        run.reset();
        run = std::make_unique<InProcessGame>(dataDir_);
        return *run;
    }
    const std::filesystem::path& DataDir() const { return dataDir_; }

    std::unique_ptr<InProcessGame> run;

private:
    std::filesystem::path dataDir_;
};

}  // namespace content_test

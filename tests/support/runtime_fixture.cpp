/*
 * Gives each test its own engine runtime on manually driven clocks and an emptied data folder.
 * Every frame goes through Step, so real time and frame time advance together, while
 * AdvanceRealTime moves the clock alone. Log messages collect in logged_, which CountLogged
 * searches.
 */
#include "tests/support/runtime_fixture.h"

#include <unistd.h>

#include <chrono>

namespace testing_support {

namespace {

std::filesystem::path MakeDataDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    // Parameterized test names contain slashes: "Suite/Case.Runs/0" becomes "Suite_Case.Runs_0".
    // Left in, they would nest folders, and the destructor's parent_path() would no longer be the
    // per-process folder.
    for (char& c : name) {
        if (c == '/') {
            c = '_';
        }
    }
    auto dir = std::filesystem::temp_directory_path() /
               ("merge-battle-tests-" + std::to_string(::getpid())) / name;
    // Clears leftovers when a test repeats in one process or a process id is reused.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

RuntimeFixture::RuntimeFixture()
    : dataDir_(MakeDataDir()),
      realClock_(std::make_shared<engine::ManualRealClock>()),
      wallClock_(std::make_shared<engine::ManualWallClock>(
          std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 56)))) {
    engine::RuntimeOptions options;
    options.realClock = realClock_;
    options.wallClock = wallClock_;
    options.dataDir = dataDir_;
    runtime_ = std::make_unique<engine::Runtime>(options);
    runtime_->Log().SetOutputEnabled(false);
    runtime_->Log().MessageLogged.Connect(
        [this](const std::string& text, const std::string& stack, engine::LogType type) {
            logged_.push_back({text, stack, type});
        });
}

void RuntimeFixture::TearDown() {
    runtime_.reset();
}

RuntimeFixture::~RuntimeFixture() {
    // Does nothing after TearDown. Otherwise it ends the runtime while logged_, which the log
    // callback writes to, still exists.
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
    // The per-process folder goes once its last test's folder is gone.
    std::filesystem::remove(dataDir_.parent_path(), ignored);
}

void RuntimeFixture::Step(float dt) {
    realClock_->Advance(dt);
    runtime_->RunFrame(dt);
}

void RuntimeFixture::RunFrames(int count, float dt) {
    for (int i = 0; i < count; ++i) {
        Step(dt);
    }
}

bool RuntimeFixture::RunUntil(const std::function<bool()>& predicate, int frameLimit, float dt) {
    for (int i = 0; i < frameLimit; ++i) {
        if (predicate()) {
            return true;
        }
        Step(dt);
    }
    // Catches a condition met by the last frame: a limit of 3 allows three frames and four checks.
    return predicate();
}

void RuntimeFixture::AdvanceRealTime(double seconds) {
    realClock_->Advance(seconds);
}

int RuntimeFixture::CountLogged(engine::LogType type, std::string_view fragment) const {
    int count = 0;
    for (const LoggedMessage& message : logged_) {
        // An empty fragment matches every message of the type.
        if (message.type == type && message.text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

}  // namespace testing_support

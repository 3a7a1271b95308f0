/*
 * Feeds key presses to a Screenshot component and checks the pause toggle, the names of the saved
 * files and the log lines for success and failure. A press goes through the input service and
 * takes effect in the following Step; the component then asks the graphics service for a capture,
 * which FakeCapturer answers at once. The outcome is read from the recorded paths and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "gameplay/dev/screenshot.h"
#include "tests/support/runtime_fixture.h"

namespace gameplay_test {
namespace {

// Writes a file where the window's capture would, or fails as a full disk would.
class FakeCapturer final : public engine::ScreenCapturer {
public:
    void Capture(std::filesystem::path path, engine::CaptureDone done) override {
        // Recorded before the failure check, so paths lists refused captures as well.
        paths.push_back(path);
        if (fail) {
            done("disk full");
            return;
        }
        std::ofstream(path) << "png";
        done("");
    }
    std::vector<std::filesystem::path> paths;
    bool fail = false;
};

class ScreenshotTest : public testing_support::RuntimeFixture {
protected:
    ScreenshotTest() {
        Rt().CreateObject("DevTools").AddComponent<Screenshot>();
        Rt().Service<engine::input::Screen>().SetSize(540, 960);
    }
    // Both the press and the release are fed before the step, so the key is up again afterwards
    // and the next call counts as a new press.
    void Press(engine::input::Key key) {
        auto& input = Rt().Service<engine::input::Input>();
        input.FeedKeyDown(key);
        input.FeedKeyUp(key);
        Step();
    }
};

// The seconds keep their fraction only if there is one: .25 stays, while a whole number gets no
// decimal point.
TEST(ScreenshotNameTest, CounterSizeAndSecondsInTheInvariantFormat) {
    EXPECT_EQ(Screenshot::FileName(2, 540, 960, 63842112345.25),
              "Screen2_540x960_63842112345.25.png");
    EXPECT_EQ(Screenshot::FileName(3, 1080, 1920, 63842112345.0),
              "Screen3_1080x1920_63842112345.png");
}

TEST_F(ScreenshotTest, SpacePausesAndResumes) {
    Press(engine::input::Key::Pause);
    EXPECT_EQ(Rt().Clock().TimeScale(), 0.0f);
    Press(engine::input::Key::Pause);
    EXPECT_EQ(Rt().Clock().TimeScale(), 1.0f);
}

TEST_F(ScreenshotTest, ReturnSavesNumberedFilesAndReportsSavedOnlyOnceWritten) {
    FakeCapturer capturer;
    Rt().Service<engine::Graphics>().SetCapturer(&capturer);
    Press(engine::input::Key::Screenshot);
    Press(engine::input::Key::Screenshot);
    ASSERT_EQ(capturer.paths.size(), 2u);
    EXPECT_EQ(capturer.paths[0].parent_path(), Rt().App().PersistentDataPath());
    // Numbering starts at 2 and rises with each capture.
    EXPECT_TRUE(capturer.paths[0].filename().string().starts_with("Screen2_540x960_"));
    EXPECT_TRUE(capturer.paths[1].filename().string().starts_with("Screen3_540x960_"))
        << "two captures in one second differ by the counter";
    EXPECT_EQ(CountLogged(engine::LogType::Log, " saved."), 2);

    capturer.fail = true;
    // The count of saved files must stay at 2, and the reason given by the capturer must appear in
    // the error.
    Press(engine::input::Key::Screenshot);
    EXPECT_EQ(CountLogged(engine::LogType::Log, " saved."), 2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not saved: disk full"), 1);
    // The capturer is a local object that the service holds by pointer, so it is detached before
    // it goes out of scope. This also sets up the headless case below.
    Rt().Service<engine::Graphics>().SetCapturer(nullptr);

    // Headless there is no framebuffer to capture.
    Press(engine::input::Key::Screenshot);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "not saved: nothing is drawn headless"), 1);
    EXPECT_EQ(CountLogged(engine::LogType::Log, " saved."), 2);
}

}  // namespace
}  // namespace gameplay_test

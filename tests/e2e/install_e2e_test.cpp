/*
 * Installs the build with CMake into a prefix and checks the result as files and as a running
 * game. The fixture repeats the install for each test, and Start launches the installed executable
 * from an unrelated working directory, so content can't be found by a path relative to where the
 * game was started. The tests then read the exit code and the reported content folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/e2e/data_folder_fixture.h"

namespace e2e {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The build installed into a prefix of the test's own, then started from a folder that is
// neither the prefix nor the source tree, as a player would start it.
class InstalledGameTest : public DataFolderTest {
protected:
    void SetUp() override {
        prefix = FreshDataFolder("prefix");
        elsewhere = FreshDataFolder("elsewhere");
        // The folder has to exist before a process can be started in it.
        std::filesystem::create_directories(elsewhere);
        const GameRun install =
            RunProgram(MB_CMAKE_COMMAND, {"--install", MB_BUILD_DIR, "--prefix", prefix.string()});
        // A fatal failure in SetUp keeps the test body from running, so a broken install is
        // reported once with CMake's own message.
        ASSERT_EQ(install.exitCode, 0) << install.standardError;
    }

    GameRun Start(const std::vector<std::string>& extra) {
        // The frame limit ends the run, as no script is passed that could quit; the extra
        // arguments follow the fixed ones.
        std::vector<std::string> arguments{"--headless", "--data-dir",
                                           FreshDataFolder("data").string(), "--frames", "200"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunProgram(prefix / "bin" / "merge-battle", arguments, elsewhere);
    }

    std::filesystem::path prefix;
    std::filesystem::path elsewhere;
};

TEST_F(InstalledGameTest, InstallsTheGameItsContentAndItsFonts) {
    const auto share = prefix / "share" / "merge-battle";
    for (const char* file :
         {"data/LevelLayoutsConfig.json", "data/SoundsConfig.json", "data/VibrationsConfig.json",
          "data/CoreConfig.json", "sounds/collision.wav", "fonts/DejaVuSans.ttf",
          "fonts/DejaVuSans-Bold.ttf"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(share / file)) << file;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(prefix / "bin" / "merge-battle"));
}

TEST_F(InstalledGameTest, StartedFromAnotherFolderItReadsTheInstalledContent) {
    const GameRun run = Start({});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    const std::string installed = (prefix / "share" / "merge-battle").string();
    // Both streams are joined so that the check holds whichever one the log line goes to.
    EXPECT_THAT(run.standardOutput + run.standardError, HasSubstr("content in " + installed));
    EXPECT_THAT(run.standardError, Not(HasSubstr("Error")));
}

TEST_F(InstalledGameTest, TheContentFolderGivenOnTheCommandLineWins) {
    const auto copied = FreshDataFolder("my-content");
    // The copy has the same content under another path, so only the reported folder can tell which
    // of the two was used.
    std::filesystem::copy(prefix / "share" / "merge-battle", copied,
                          std::filesystem::copy_options::recursive);
    const GameRun run = Start({"--content-dir", copied.string()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_THAT(run.standardOutput + run.standardError, HasSubstr("content in " + copied.string()));

    // Nothing creates this folder, so the run has to stop with exit code 1 and name the path
    // instead of falling back to the installed content.
    const GameRun missing = Start({"--content-dir", (elsewhere / "none").string()});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_THAT(missing.standardError, HasSubstr("start-up failed"));
    EXPECT_THAT(missing.standardError, HasSubstr("none"));
}

}  // namespace
}  // namespace e2e

/*
 * Gives each end-to-end test a temporary root folder and runs the game headless on data folders
 * inside it. The first FreshDataFolder call sets the root, where Play later writes its numbered
 * scripts.
 */
#include "tests/e2e/data_folder_fixture.h"

#include <unistd.h>

#include <fstream>
#include <iostream>

namespace e2e {

namespace {

// The stored tutorial step that means finished.
constexpr int kFinishedTutorialStep = 3;

}  // namespace

DataFolderTest::~DataFolderTest() {
    if (!root_.empty()) {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
}

std::filesystem::path DataFolderTest::FreshDataFolder(std::string_view name) {
    if (root_.empty()) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two runs of one test (two build folders, say) apart.
        root_ = std::filesystem::path(::testing::TempDir()) /
                (std::string("e2e-") + test->test_suite_name() + "-" + test->name() + "-" +
                 std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left. The root is then created
        // but not root_ / name, so the game meets a missing folder.
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    return root_ / name;
}

std::filesystem::path DataFolderTest::FinishedTutorialFolder(std::string_view name) {
    const std::filesystem::path data = FreshDataFolder(name);
    WriteStoredInteger(data, "Titorial", kFinishedTutorialStep);
    return data;
}

GameRun DataFolderTest::Play(const std::filesystem::path& dataDir, std::string_view lines,
                             const std::vector<std::string>& extraArguments) {
    const auto script = root_ / ("run-" + std::to_string(++runs_) + ".script");
    std::ofstream(script) << lines;
    std::vector<std::string> arguments{"--headless", "--data-dir", dataDir.string(), "--script",
                                       script.string()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    GameRun run = RunGame(arguments);
    // Reported without failing the test, since a test may expect a non-zero exit.
    if (run.exitCode != 0) {
        std::cerr << "merge-battle ended with " << run.exitCode << "; its error output:\n"
                  << run.standardError;
    }
    return run;
}

}  // namespace e2e

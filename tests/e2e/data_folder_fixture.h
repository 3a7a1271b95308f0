#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/game_run.h"

namespace e2e {

// Each test gets fresh, empty data folders of its own, removed afterwards.
class DataFolderTest : public ::testing::Test {
protected:
    ~DataFolderTest() override;

    // A data folder that does not exist yet, as on a first start; `name` tells several apart.
    std::filesystem::path FreshDataFolder(std::string_view name = "data");
    // A data folder that no run has used yet, holding only a finished tutorial: every button
    // of the game screen shows from the first round on, as for a player past the first rounds.
    std::filesystem::path FinishedTutorialFolder(std::string_view name = "data");
    // A headless run on `dataDir` playing the script `lines` (kept beside the data folders).
    // Call FreshDataFolder first.
    GameRun Play(const std::filesystem::path& dataDir, std::string_view lines,
                 const std::vector<std::string>& extraArguments = {});

private:
    std::filesystem::path root_;
    int runs_ = 0;
};

}  // namespace e2e

#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

// What one run of the merge-battle executable left behind.
struct GameRun {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs the executable built next to the tests with `arguments` and waits for it to end.
GameRun RunGame(const std::vector<std::string>& arguments);
// Runs `program` with `arguments` in `workingDirectory` (this process's when empty) and waits
// for it to end.
GameRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                   const std::filesystem::path& workingDirectory = {});

// Every key of the preference database in `dataDir` with its value as text, read with SQLite
// directly, as a person inspecting the file would.
std::map<std::string, std::string> ReadPreferences(const std::filesystem::path& dataDir);

// Sets a stored number that a run has written (`value` is its decimal text), as an earlier run of
// the game could have left it.
void WriteStoredNumber(const std::filesystem::path& dataDir, const std::string& key,
                       const std::string& value);

// Stores an integer under `key` in the data folder `dataDir`, making the folder and the store
// when no run has made them yet (with the table the game itself makes).
void WriteStoredInteger(const std::filesystem::path& dataDir, const std::string& key, int value);

// Stores a text under `key`, whether a run has written it or not.
void WriteStoredText(const std::filesystem::path& dataDir, const std::string& key,
                     const std::string& value);

// The text of a file, empty when it cannot be read.
std::string ReadText(const std::filesystem::path& file);

}  // namespace e2e

#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::prefs_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "prefs-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "couldn't create a scratch folder";
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Keeps the text of every error a logger reports while it lives.
class ErrorRecorder {
public:
    explicit ErrorRecorder(Logger& logger)
        : connection_(logger.MessageLogged.ConnectScoped(
              [this](const std::string& text, const std::string&, LogType type) {
                  if (type == LogType::Error) {
                      errors_.push_back(text);
                  }
              })) {}

    ErrorRecorder(const ErrorRecorder&) = delete;
    ErrorRecorder& operator=(const ErrorRecorder&) = delete;

    const std::vector<std::string>& Errors() const { return errors_; }
    void Clear() { errors_.clear(); }

private:
    std::vector<std::string> errors_;
    ScopedConnection connection_;
};

// A plain SQLite connection, to look at or tamper with a database beside the store.
class RawDatabase {
public:
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &database_) != SQLITE_OK) {
            ADD_FAILURE() << "couldn't open " << file << ": " << sqlite3_errmsg(database_);
        }
    }
    ~RawDatabase() { sqlite3_close(database_); }

    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(database_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (message != nullptr ? message : "");
        }
        sqlite3_free(message);
    }

    // The first column of the first row as text; "<none>" when there is no row.
    std::string QueryText(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        std::string text = "<none>";
        if (sqlite3_prepare_v2(database_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(database_);
        } else if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* column = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = column != nullptr ? column : "<null>";
        }
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* database_ = nullptr;
};

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A scratch folder, a silent logger whose errors are recorded, and the store's file in the folder.
class PreferenceTest : public ::testing::Test {
protected:
    PreferenceTest() { logger_.SetOutputEnabled(false); }

    std::filesystem::path File() const { return folder_.Path() / "prefs.sqlite3"; }

    ScratchFolder folder_;
    Logger logger_;
    ErrorRecorder log_{logger_};
};

}  // namespace engine::prefs_test

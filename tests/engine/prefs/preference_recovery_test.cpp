#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::prefs_test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The files in `folder` whose names start with "prefs.sqlite3.corrupt-", sorted.
std::vector<fs::path> MovedAsideFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The prefix also matches companions, whose names go on after the main file's: a main file
        // moved with its "-wal" and "-shm" counts as three.
        if (entry.path().filename().string().starts_with("prefs.sqlite3.corrupt-")) {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no set order, and callers index into the result.
    std::sort(files.begin(), files.end());
    return files;
}

// The bytes of a file, or the names in a folder, to compare what was moved aside with what was
// there.
std::string Snapshot(const fs::path& path) {
    // For a folder only the names are compared, not the contents: a folder holding just "note"
    // gives "folder: note".
    if (!fs::is_directory(path)) {
        return ReadFile(path);
    }
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::string text = "folder:";
    for (const std::string& name : names) {
        text += " " + name;
    }
    return text;
}

// Checks that `store` is a working, persistent, empty store, and that what it writes survives.
void ExpectFreshWorkingStore(PreferenceStore& store) {
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("Level"));
    // Written only after the check that "Level" is absent, since some unusable files hold that key
    // already. The caller may read the 2 back through a second store.
    store.SetInt("Level", 2);
    EXPECT_EQ(store.GetInt("Level"), 2);
}

// One way for the file to be unusable. `make` gets the path the store will open, with nothing
// there yet, and `reason` is a part of the error expected. `name` becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct UnusableFile {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* reason;

    // GoogleTest finds this by argument-dependent lookup; without it, a failure would show the
    // parameter as raw bytes.
    friend void PrintTo(const UnusableFile& file, std::ostream* out) { *out << file.name; }
};

// Repeats a text of 32 characters until 8192 bytes are reached, so 256 times. The file doesn't
// begin with SQLite's header string, which is what makes SQLite refuse it.
void MakeGarbage(const fs::path& file) {
    std::string bytes;
    while (bytes.size() < 8192) {
        bytes += "these bytes are not a database; ";
    }
    WriteFile(file, bytes);
}

// A sound database with a table of the right name: only the columns show that it isn't the
// store's.
void MakeForeignTable(const fs::path& file) {
    RawDatabase(file).Exec("CREATE TABLE prefs(name TEXT, number INTEGER)");
}

// The column names are right, but without the key constraint two rows could hold the same key.
void MakeTableWithoutPrimaryKey(const fs::path& file) {
    RawDatabase(file).Exec("CREATE TABLE prefs(key TEXT, type INTEGER, value)");
}

// Our table with one more column that every write of the store would leave empty.
void MakeTableWithAnExtraRequiredColumn(const fs::path& file) {
    // `owner` has no default, so an INSERT that names only the other three columns would break its
    // NOT NULL rule, although reads would work.
    RawDatabase(file).Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
        "owner TEXT NOT NULL) WITHOUT ROWID");
}

// Another program's database, without our table.
void MakeForeignDatabase(const fs::path& file) {
    RawDatabase(file).Exec(
        "CREATE TABLE scores(player TEXT, points INTEGER);"
        "INSERT INTO scores VALUES('Ann', 10)");
}

// A sound database of ours whose header asks for a schema format this library does not know.
void MakeUnsupportedFormat(const fs::path& file) {
    RawDatabase(file).Exec(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
        "WITHOUT ROWID; INSERT INTO prefs VALUES('Level', 1, 5)");
    // The temporary connection above is closed by now, so SQLite has finished with the file. `in`
    // is needed beside `out`: `out` alone would empty the file.
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    // The schema format is a 4-byte big-endian number at offset 44 of SQLite's header. Formats 1
    // to 4 exist, so 5 is the first unknown one. The length is passed because the bytes begin with
    // NUL.
    stream.seekp(44);
    stream.write("\0\0\0\x05", 4);
}

void MakeFolderInItsPlace(const fs::path& file) {
    fs::create_directory(file);
    // The file inside lets Snapshot tell that the folder was moved with what it held.
    WriteFile(file / "note", "a folder where the file should be");
}

// A database spread over several pages, one of them overwritten in the middle of its cells.
void MakeDamagedPage(const fs::path& file) {
    {
        // The scope closes the connection before the bytes are overwritten behind SQLite's back.
        RawDatabase database(file);
        // Must come before the first table is made, as the page size is fixed then; the offset
        // below counts on it.
        database.Exec("PRAGMA page_size = 4096");
        // 300 rows with 200 characters each make at least 60,000 bytes, so the table needs well
        // over four pages of 4096.
        database.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY, type INTEGER, value) WITHOUT ROWID;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
            "INSERT INTO prefs SELECT 'Level' || i, 3, printf('%.200c', 'x') FROM n");
    }
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    // Byte 12338, which is 50 bytes into the fourth page. The first page with the file header
    // stays whole, so the damage doesn't show in the header.
    stream.seekp(4096 * 3 + 50);
    const std::string damage(300, '\xA5');
    stream.write(damage.data(), static_cast<std::streamsize>(damage.size()));
}

// PreferenceTest is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class UnusableFileTest : public PreferenceTest,
                         public ::testing::WithParamInterface<UnusableFile> {};

// The snapshot is taken before the store sees the file, and compared with what lies under the new
// name afterwards. The second store must find the 2 written by the first without a new error,
// which shows that the replacement file is itself usable.
TEST_P(UnusableFileTest, IsMovedAsideAndReplacedByAFreshStore) {
    GetParam().make(File());
    const std::string original = Snapshot(File());
    {
        PreferenceStore store(File(), logger_);
        ExpectFreshWorkingStore(store);
    }
    ASSERT_THAT(log_.Errors(), SizeIs(1));
    // The new name is matched only up to "corrupt-", because the store picks the rest.
    EXPECT_THAT(log_.Errors()[0],
                AllOf(HasSubstr("\"" + File().string() + "\""), HasSubstr(GetParam().reason),
                      HasSubstr("moved it to \"" + File().string() + ".corrupt-")));

    const std::vector<fs::path> moved = MovedAsideFiles(folder_.Path());
    ASSERT_THAT(moved, SizeIs(1));
    // Comparing inside EXPECT_TRUE keeps kilobytes of raw file bytes out of a failure message.
    EXPECT_TRUE(Snapshot(moved[0]) == original) << "the moved-aside file was changed";

    PreferenceStore reopened(File(), logger_);
    EXPECT_EQ(reopened.GetInt("Level"), 2);
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceRecovery, UnusableFileTest,
    ::testing::Values(
        UnusableFile{"Garbage", MakeGarbage, "file is not a database"},
        UnusableFile{"ForeignTable", MakeForeignTable, "unusable schema"},
        UnusableFile{"NoPrimaryKey", MakeTableWithoutPrimaryKey, "unusable schema"},
        UnusableFile{"ExtraRequiredColumn", MakeTableWithAnExtraRequiredColumn, "unusable schema"},
        UnusableFile{"ForeignDatabase", MakeForeignDatabase, "the database has no table \"prefs\""},
        UnusableFile{"UnsupportedFormat", MakeUnsupportedFormat, "unsupported file format"},
        UnusableFile{"FolderInItsPlace", MakeFolderInItsPlace, "Is a directory"},
        UnusableFile{"DamagedPage", MakeDamagedPage, "integrity check failed"}),
    [](const ::testing::TestParamInfo<UnusableFile>& info) { return info.param.name; });

class PreferenceRecoveryTest : public PreferenceTest {};

// The log and the shared-memory index belong to the unusable file; left behind, the log would be
// replayed into the fresh database. (The index holds no data; SQLite rebuilds it on reading.)
TEST_F(PreferenceRecoveryTest, CompanionFilesMoveWithTheFile) {
    MakeGarbage(File());
    // `+=` appends to the file name itself, where `/` would give "prefs.sqlite3/-wal".
    WriteFile(fs::path(File()) += "-wal", "stale log");
    WriteFile(fs::path(File()) += "-shm", "stale index");
    {
        PreferenceStore store(File(), logger_);
        ExpectFreshWorkingStore(store);
    }
    const std::vector<fs::path> moved = MovedAsideFiles(folder_.Path());
    ASSERT_THAT(moved, SizeIs(3));
    // The main file's path is the beginning of the other two, so it sorts first, followed by
    // "-shm" and then "-wal".
    const fs::path& main = moved[0];
    EXPECT_EQ(moved[1], fs::path(main) += "-shm");
    EXPECT_EQ(moved[2], fs::path(main) += "-wal");
    EXPECT_EQ(ReadFile(moved[2]), "stale log");
}

// The second damage replaces the fresh database that the first store left, after that store was
// closed at the end of its turn. If the store used the same new name twice, the first file would
// be lost and only one text found. The texts are sorted because the names needn't sort by age.
TEST_F(PreferenceRecoveryTest, RepeatedDamageKeepsEveryMovedAsideFile) {
    for (const char* damage : {"first damage, not a database", "second damage, not a database"}) {
        WriteFile(File(), damage);
        PreferenceStore store(File(), logger_);
    }

    std::vector<std::string> contents;
    for (const fs::path& file : MovedAsideFiles(folder_.Path())) {
        contents.push_back(ReadFile(file));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_THAT(contents,
                ElementsAre("first damage, not a database", "second damage, not a database"));
    EXPECT_THAT(log_.Errors(), SizeIs(2));
}

// Every operation works on the in-memory fallback without further errors.
void ExpectWorkingInMemoryStore(PreferenceStore& store) {
    // Counts no errors itself: callers check the size of the log again afterwards, which also
    // covers Save with no file behind it.
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("Level", 3);
    store.SetFloat("Money", 4.5f);
    store.SetString("gridData", "{}");
    EXPECT_EQ(store.GetInt("Level"), 3);
    EXPECT_EQ(store.GetFloat("Money"), 4.5f);
    EXPECT_EQ(store.GetString("gridData"), "{}");
    store.DeleteKey("Level");
    EXPECT_FALSE(store.HasKey("Level"));
    store.Save();
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Money"));
}

// One place where no file can be made. Unlike UnusableFile's, this `make` gets the scratch folder
// and returns the path to open.
struct UnwritableLocation {
    const char* name;
    std::function<fs::path(const fs::path& folder)> make;
    const char* reason;

    friend void PrintTo(const UnwritableLocation& location, std::ostream* out) {
        *out << location.name;
    }
};

class UnwritableLocationTest : public PreferenceTest,
                               public ::testing::WithParamInterface<UnwritableLocation> {};

TEST_P(UnwritableLocationTest, FallsBackToMemory) {
    const fs::path file = GetParam().make(folder_.Path());
    PreferenceStore store(file, logger_);
    ASSERT_THAT(log_.Errors(), SizeIs(1));
    EXPECT_THAT(log_.Errors()[0],
                AllOf(HasSubstr(GetParam().reason), HasSubstr("in-memory store")));
    ExpectWorkingInMemoryStore(store);
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceRecovery, UnwritableLocationTest,
    ::testing::Values(UnwritableLocation{"FolderIsAFile",
                                         [](const fs::path& folder) {
                                             // "data" is a regular file where the path needs a
                                             // folder, so creating the parent folder must fail.
                                             WriteFile(folder / "data",
                                                       "a file where the folder should be");
                                             return folder / "data" / "prefs.sqlite3";
                                         },
                                         "couldn't create the folder"},
                      // Nobody, not even root, can create files in /proc.
                      UnwritableLocation{
                          "FolderRefusesFiles",
                          [](const fs::path&) { return fs::path("/proc/prefs.sqlite3"); },
                          "couldn't open the preference file \"/proc/prefs.sqlite3\""}),
    [](const ::testing::TestParamInfo<UnwritableLocation>& info) { return info.param.name; });

// The other connections of these tests never let go while the store waits, so a short wait
// keeps them quick.
constexpr std::chrono::milliseconds kShortLockWait{20};

// A file another connection holds exclusively may be sound: it is not moved aside, and it is all
// there once the other connection lets go.
TEST_F(PreferenceRecoveryTest, FileInUseElsewhereIsLeftAlone) {
    // The temporary store closes at the end of the statement, leaving a sound file with Level 6.
    PreferenceStore(File(), logger_).SetInt("Level", 6);
    {
        RawDatabase holder(File());
        // In this mode SQLite keeps its locks after a transaction ends, so the UPDATE both commits
        // 7 and leaves the file locked until `holder` closes.
        holder.Exec("PRAGMA locking_mode = EXCLUSIVE");
        holder.Exec("UPDATE prefs SET value = 7 WHERE key = 'Level'");

        PreferenceStore store(File(), logger_, kShortLockWait);
        ASSERT_THAT(log_.Errors(), SizeIs(1));
        EXPECT_THAT(log_.Errors()[0],
                    AllOf(HasSubstr("database is locked"), HasSubstr("in-memory store")));
        ExpectWorkingInMemoryStore(store);
    }
    EXPECT_THAT(MovedAsideFiles(folder_.Path()), IsEmpty());
    // 7 shows that the other connection's write was kept, and that the 3 and the DeleteAll of the
    // in-memory store never reached the file.
    EXPECT_EQ(PreferenceStore(File(), logger_).GetInt("Level"), 7);
    EXPECT_THAT(log_.Errors(), SizeIs(1));
}

// A commit that cannot take the file is reported once, keeps the changes and goes through once the
// file is free again.
TEST_F(PreferenceRecoveryTest, AFailedCommitIsReportedOnceAndTriedAgain) {
    PreferenceStore store(File(), logger_, kShortLockWait);
    store.SetInt("Money", 1);
    store.SetInt("Removed", 1);
    store.Commit();
    RawDatabase other(File());
    other.Exec("BEGIN IMMEDIATE");

    store.SetInt("Money", 2);
    store.SetFloat("Ratio", 0.5f);
    store.SetString("gridData", "{}");
    store.DeleteKey("Removed");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_NO_THROW(store.Commit());
    }
    ASSERT_THAT(log_.Errors(), SizeIs(1));
    EXPECT_THAT(log_.Errors()[0],
                AllOf(HasSubstr("couldn't commit 4 change(s)"), HasSubstr(File().string()),
                      HasSubstr("database is locked")));
    EXPECT_EQ(store.GetInt("Money"), 2);
    EXPECT_FALSE(store.HasKey("Removed"));

    other.Exec("ROLLBACK");
    log_.Clear();
    store.Commit();
    EXPECT_THAT(log_.Errors(), IsEmpty());
    EXPECT_FALSE(store.HasUncommittedChanges());
    EXPECT_EQ(other.QueryText("SELECT group_concat(key || '=' || value) FROM prefs"),
              "Money=2,Ratio=0.5,gridData={}");
}

}  // namespace
}  // namespace engine::prefs_test

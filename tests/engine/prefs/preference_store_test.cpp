/*
 * Checks how a PreferenceStore reads, writes and deletes on a sound file: values come back
 * unchanged, keys are compared exactly, and a default answers for a key that is missing or holds
 * another type. Later tests look past the store's own view, through a second connection, a copy of
 * the file or a reopened store, to see what reached the disk. Each test has its own scratch
 * folder, so the same keys can be used again and again.
 */
#include "engine/prefs/preference_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::prefs_test {
namespace {

using ::testing::IsEmpty;

// Everything here works on a sound file, so no test may log an error.
class PreferenceStoreTest : public PreferenceTest {
protected:
    // Runs after the test body, when the stores local to it are gone, so an error logged while
    // closing counts too.
    void TearDown() override { EXPECT_THAT(log_.Errors(), IsEmpty()); }
};

TEST_F(PreferenceStoreTest, IntsRoundTrip) {
    PreferenceStore store(File(), logger_);
    for (int value : {0, 1, -1, 42, INT_MIN, INT_MAX}) {
        store.SetInt("Level", value);
        // The default 7 is none of the values written, so a lost value can't pass as a stored one.
        EXPECT_EQ(store.GetInt("Level", 7), value);
    }
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBit) {
    using Limits = std::numeric_limits<float>;
    PreferenceStore store(File(), logger_);
    for (float value : {0.0f, -0.0f, 0.1f, -1234.5f, Limits::max(), Limits::lowest(), Limits::min(),
                        Limits::denorm_min(), Limits::infinity(), -Limits::infinity()}) {
        store.SetFloat("Money", value);
        // Compared as bits because -0.0f == 0.0f holds: a lost sign would go unnoticed, while the
        // bits differ (0x80000000 against 0).
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("Money", 7.0f)),
                  std::bit_cast<std::uint32_t>(value))
            << value;
    }
    // A NaN equals nothing, itself included, and SQLite turns a bound NaN into NULL, so only its
    // being a NaN is checked, not its bits.
    store.SetFloat("Money", Limits::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("Money", 7.0f)));
}

TEST_F(PreferenceStoreTest, StringsRoundTrip) {
    PreferenceStore store(File(), logger_);
    // The text with a NUL gets its length, 6 + 1 + 5 = 12, because a plain literal would end after
    // "before".
    const std::string values[] = {
        "",
        "plain",
        R"({"cells":[{"type":1,"level":3}],"meleePrice":40})",
        "Прогресс ✓",
        std::string("before\0after", 12),
        std::string(100000, 'x'),
    };
    for (const std::string& value : values) {
        store.SetString("gridData", value);
        // The default "unset" tells a stored empty string from a missing key.
        EXPECT_EQ(store.GetString("gridData", "unset"), value);
    }
}

TEST_F(PreferenceStoreTest, MissingKeyGivesTheDefault) {
    PreferenceStore store(File(), logger_);
    EXPECT_EQ(store.GetInt("Absent"), 0);
    EXPECT_EQ(store.GetInt("Absent", -5), -5);
    EXPECT_EQ(store.GetFloat("Absent"), 0.0f);
    EXPECT_EQ(store.GetFloat("Absent", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("Absent"), "");
    EXPECT_EQ(store.GetString("Absent", "fallback"), "fallback");
    // Asked last, so it also shows that reading with a default doesn't create the key.
    EXPECT_FALSE(store.HasKey("Absent"));
}

// A value is given back only as the type it was written with. Even "12" isn't read as the number
// 12, nor 12 as 12.0f.
TEST_F(PreferenceStoreTest, ReadingWithAnotherTypeGivesTheDefault) {
    PreferenceStore store(File(), logger_);
    store.SetInt("AsInt", 12);
    store.SetFloat("AsFloat", 12.0f);
    store.SetString("AsString", "12");

    EXPECT_EQ(store.GetInt("AsFloat", -1), -1);
    EXPECT_EQ(store.GetInt("AsString", -1), -1);
    EXPECT_EQ(store.GetFloat("AsInt", -1.0f), -1.0f);
    EXPECT_EQ(store.GetFloat("AsString", -1.0f), -1.0f);
    EXPECT_EQ(store.GetString("AsInt", "none"), "none");
    EXPECT_EQ(store.GetString("AsFloat", "none"), "none");
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheValue) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Quality", 2);
    store.SetString("Quality", "High");
    // A key holds one value whatever its type, so the string has replaced the integer instead of
    // standing beside it.
    EXPECT_EQ(store.GetInt("Quality", -1), -1);
    EXPECT_EQ(store.GetString("Quality"), "High");
}

// Keys are bound as data: quotes and SQL in a key are harmless, and keys differing by case or by a
// NUL byte are distinct.
TEST_F(PreferenceStoreTest, KeysAreTakenVerbatim) {
    PreferenceStore store(File(), logger_);
    const std::string keys[] = {
        "Money", "money", "", "'); DROP TABLE prefs; --", "%", "a", std::string("a\0b", 3), "ключ",
    };
    // All keys are written before one is read, each with its index as value. If two keys were
    // taken for one, the later write would show: were "money" the same as "Money", key 0 would
    // read 1.
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        store.SetInt(keys[i], i);
    }
    for (int i = 0; i < static_cast<int>(std::size(keys)); ++i) {
        EXPECT_EQ(store.GetInt(keys[i], -1), i) << "key " << i;
    }
}

TEST_F(PreferenceStoreTest, HasKeyFollowsWritesAndDeletes) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Level", 3);
    store.SetFloat("Money", 1.5f);
    // An empty string is a value like others, so the key counts as present.
    store.SetString("gridData", "");
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_TRUE(store.HasKey("Money"));
    EXPECT_TRUE(store.HasKey("gridData"));

    store.DeleteKey("Money");
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_EQ(store.GetFloat("Money", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_TRUE(store.HasKey("gridData"));
    // Deleting an absent key must do nothing quietly; an error would be caught by TearDown.
    store.DeleteKey("Money");

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("gridData"));

    store.SetInt("Level", 4);
    EXPECT_EQ(store.GetInt("Level"), 4);
}

// Save is never called, so the writes, the delete and the DeleteAll must each last without it.
TEST_F(PreferenceStoreTest, ValuesSurviveReopening) {
    {
        PreferenceStore store(File(), logger_);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Level", 5);
        store.SetFloat("Money", 12.5f);
        store.SetString("gridData", R"({"cells":[]})");
        store.SetInt("Removed", 1);
        store.DeleteKey("Removed");
    }
    {
        PreferenceStore store(File(), logger_);
        EXPECT_EQ(store.GetInt("Level"), 5);
        EXPECT_EQ(store.GetFloat("Money"), 12.5f);
        EXPECT_EQ(store.GetString("gridData"), R"({"cells":[]})");
        EXPECT_FALSE(store.HasKey("Removed"));
        store.DeleteAll();
    }
    PreferenceStore store(File(), logger_);
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("gridData"));
}

// Another connection sees each write as soon as it returns: no transaction is left open.
TEST_F(PreferenceStoreTest, EachWriteIsCommittedWhenItReturns) {
    PreferenceStore store(File(), logger_);
    RawDatabase other(File());
    // The WAL mode is stored in the file, so this connection sees what the store has set. It also
    // lets both connections work side by side.
    EXPECT_EQ(other.QueryText("PRAGMA journal_mode"), "wal");

    store.SetInt("Money", 250);
    // QueryText finalizes its statement, so no read stays open and the next query sees the newest
    // commit.
    EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'Money'"), "250");
    store.SetString("gridData", "[1]");
    EXPECT_EQ(other.QueryText("SELECT value FROM prefs WHERE key = 'gridData'"), "[1]");
    store.DeleteKey("Money");
    EXPECT_EQ(other.QueryText("SELECT count(*) FROM prefs"), "1");
}

// After Save the database file alone holds the values, without its write-ahead log.
TEST_F(PreferenceStoreTest, SaveFoldsTheLogIntoTheDatabaseFile) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Level", 9);
    store.Save();

    // Copied while the store is still open, since closing the last connection would fold in the
    // log even without Save. The "-wal" file isn't copied, so a 9 that was only there would be
    // missing from the copy.
    const std::filesystem::path copy = folder_.Path() / "copy.sqlite3";
    std::filesystem::copy_file(File(), copy);
    PreferenceStore copied(copy, logger_);
    EXPECT_EQ(copied.GetInt("Level"), 9);
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders) {
    // Two levels are missing, "data" and "player", so making just the last folder wouldn't be
    // enough.
    const std::filesystem::path file = folder_.Path() / "data" / "player" / "prefs.sqlite3";
    {
        PreferenceStore store(file, logger_);
        EXPECT_TRUE(store.IsPersistent());
        store.SetInt("Level", 1);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file));
    EXPECT_EQ(PreferenceStore(file, logger_).GetInt("Level"), 1);
}

}  // namespace
}  // namespace engine::prefs_test

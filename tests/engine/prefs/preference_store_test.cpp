/*
 * Exercises the preference store on a sound database file, from typed round trips and conversions
 * to deferred commits, a simulated kill and the folding of the log. What a test writes is read
 * back through the same store, through a new store on the same path, or through a raw SQLite
 * connection. The raw connection sees only committed data, which is how the tests tell pending
 * changes from stored ones. Inner blocks matter: they end one store's life, which writes its
 * pending changes out, before the file is opened again.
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
    // Runs after the test body's local stores are destroyed, so an error logged while a store
    // closes is caught too. A test that provokes errors on purpose has to clear the log before it
    // ends.
    void TearDown() override { EXPECT_THAT(log_.Errors(), IsEmpty()); }
};

TEST_F(PreferenceStoreTest, IntsRoundTrip) {
    PreferenceStore store(File(), logger_);
    // The default passed to the read, 7, is not among the values, so a lost write cannot pass as a
    // match. With the implicit default of 0, a lost 0 would go unnoticed.
    for (int value : {0, 1, -1, 42, INT_MIN, INT_MAX}) {
        store.SetInt("Level", value);
        EXPECT_EQ(store.GetInt("Level", 7), value);
    }
}

TEST_F(PreferenceStoreTest, FloatsRoundTripBitForBit) {
    using Limits = std::numeric_limits<float>;
    PreferenceStore store(File(), logger_);
    for (float value : {0.0f, -0.0f, 0.1f, -1234.5f, Limits::max(), Limits::lowest(), Limits::min(),
                        Limits::denorm_min(), Limits::infinity(), -Limits::infinity()}) {
        store.SetFloat("Money", value);
        // Bits are compared because -0.0f == 0.0f holds: a store that dropped the sign would pass
        // a plain comparison, although the patterns are 0x80000000 and 0x00000000.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat("Money", 7.0f)),
                  std::bit_cast<std::uint32_t>(value))
            << value;
    }
    // NaN is unequal even to itself and its exact bits are not required to survive, so it is
    // checked apart from the loop. A read that fell back to 7.0f would fail here.
    store.SetFloat("Money", Limits::quiet_NaN());
    EXPECT_TRUE(std::isnan(store.GetFloat("Money", 7.0f)));
}

TEST_F(PreferenceStoreTest, StringsRoundTrip) {
    PreferenceStore store(File(), logger_);
    // The explicit length of 12 (6 + 1 + 5) keeps the NUL byte and the text after it; built from
    // the bare literal, the string would end at "before".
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
    // Comes after the reads with defaults, to show that asking for a key does not create it.
    EXPECT_FALSE(store.HasKey("Absent"));
}

// A value is converted where nothing is lost and otherwise reported once and read as absent, also
// when a hand-edited row holds what no version wrote.
TEST_F(PreferenceStoreTest, AValueOfAnotherTypeIsConvertedOnlyWhenNothingIsLost) {
    {
        // This store must be closed before the raw insert below, so that the table and these four
        // rows are already in the file.
        PreferenceStore store(File(), logger_);
        store.SetInt("Int", 12);
        store.SetFloat("WholeFloat", 12.0f);
        store.SetFloat("HalfFloat", 2.5f);
        store.SetString("Text", "12");
    }
    // Each number breaks one conversion. 4294967297 is 2^32 + 1 and would become 1 if cut to 32
    // bits; 1e300 is far beyond the largest float, about 3.4e38; 16777217 is 2^24 + 1, which fits
    // an int but would round to 16777216 as a float.
    RawDatabase(File()).Exec(
        "INSERT INTO prefs VALUES('Wide', 1, 4294967297), ('Blob', 1, x'00ff'), "
        "('HugeFloat', 2, 1e300), ('OddInt', 1, 16777217)");
    PreferenceStore store(File(), logger_);
    struct Case {
        const char* key;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<std::string> asString;
    };
    // An empty optional means that the read must be refused. A whole float may be read as an int,
    // but text is not parsed into a number, nor a number turned into text.
    const Case cases[] = {
        {"Int", 12, 12.0f, std::nullopt},
        {"WholeFloat", 12, 12.0f, std::nullopt},
        {"HalfFloat", std::nullopt, 2.5f, std::nullopt},
        {"Text", std::nullopt, std::nullopt, "12"},
        {"Wide", std::nullopt, std::nullopt, std::nullopt},
        {"Blob", std::nullopt, std::nullopt, std::nullopt},
        {"HugeFloat", std::nullopt, std::nullopt, std::nullopt},
        {"OddInt", 16777217, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        log_.Clear();
        EXPECT_EQ(store.FindInt(c.key), c.asInt);
        EXPECT_EQ(store.FindFloat(c.key), c.asFloat);
        EXPECT_EQ(store.FindString(c.key), c.asString);
        // One error is expected for each refused type: "Int" gives 1, "HalfFloat" 2 and "Wide" 3.
        // The test is for an empty optional, not for a zero value.
        const std::size_t refused = !c.asInt + !c.asFloat + !c.asString;
        ASSERT_EQ(log_.Errors().size(), refused);
        for (const std::string& error : log_.Errors()) {
            EXPECT_THAT(error, ::testing::HasSubstr(std::string("\"") + c.key + "\""));
        }
        // Runs after the errors were counted, so a report from this further read cannot upset the
        // count.
        EXPECT_EQ(store.GetInt(c.key, -1), c.asInt.value_or(-1));
        // A value that cannot be read as any type still counts as a present key.
        EXPECT_TRUE(store.HasKey(c.key));
    }
    // The log is cleared at the start of each case, so it still holds the refusals of the last
    // one, "OddInt".
    EXPECT_THAT(log_.Errors().back(), ::testing::HasSubstr("read as absent"));
    // The refusals above were intended, but TearDown demands an empty log.
    log_.Clear();
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheValue) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Quality", 2);
    store.SetString("Quality", "High");
    EXPECT_EQ(store.GetString("Quality"), "High");
    store.Commit();
    // Type and value are joined to show that both columns changed: a stale type would give
    // "1High". The commit has to come first, as this connection cannot see pending writes.
    EXPECT_EQ(RawDatabase(File()).QueryText("SELECT type || value FROM prefs"), "3High");
}

// Keys are bound as data: quotes and SQL in a key are harmless, and keys differing by case or by a
// NUL byte are distinct.
TEST_F(PreferenceStoreTest, KeysAreTakenVerbatim) {
    PreferenceStore store(File(), logger_);
    const std::string keys[] = {
        "Money", "money", "", "'); DROP TABLE prefs; --", "%", "a", std::string("a\0b", 3), "ключ",
    };
    // All keys are written before any is read, so two keys taken for one show up as a wrong
    // number. If the NUL ended the key, "a" would read 6 instead of 5.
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
    store.SetString("gridData", "");
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_TRUE(store.HasKey("Money"));
    EXPECT_TRUE(store.HasKey("gridData"));

    store.DeleteKey("Money");
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_EQ(store.GetFloat("Money", -1.0f), -1.0f);
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_TRUE(store.HasKey("gridData"));
    // Deleting a key that is already gone must pass quietly; TearDown would notice a logged error.
    store.DeleteKey("Money");

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_FALSE(store.HasKey("gridData"));

    store.SetInt("Level", 4);
    EXPECT_EQ(store.GetInt("Level"), 4);
}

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

// Another connection sees nothing of the collected writes until the commit, and then all of them;
// reads see them at once.
TEST_F(PreferenceStoreTest, WritesReachTheFileTogetherAtTheCommit) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Money", 100);
    store.SetString("Removed", "x");
    store.Commit();
    RawDatabase other(File());
    EXPECT_EQ(other.QueryText("PRAGMA journal_mode"), "wal");

    store.SetInt("Money", 250);
    store.SetString("gridData", "[1]");
    store.DeleteKey("Removed");
    EXPECT_TRUE(store.HasUncommittedChanges());
    EXPECT_EQ(store.GetInt("Money"), 250);
    EXPECT_EQ(store.GetString("gridData"), "[1]");
    EXPECT_FALSE(store.HasKey("Removed"));
    // In WAL mode this reader is not blocked by the store and still gets the last committed state,
    // including the key whose delete is pending.
    EXPECT_EQ(other.QueryText("SELECT group_concat(key || '=' || value) FROM prefs"),
              "Money=100,Removed=x");

    store.Commit();
    EXPECT_FALSE(store.HasUncommittedChanges());
    EXPECT_EQ(other.QueryText("SELECT group_concat(key || '=' || value) FROM prefs"),
              "Money=250,gridData=[1]");

    // The delete and the later write are pending together, so their order must hold at the commit:
    // clearing last would lose Level. Until then the file keeps its 2 rows.
    store.DeleteAll();
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_EQ(other.QueryText("SELECT count(*) FROM prefs"), "2");
    store.Commit();
    EXPECT_EQ(other.QueryText("SELECT group_concat(key || '=' || value) FROM prefs"), "Level=2");
}

// The fault hook drops the connection in place of the chosen statement, as a kill would: what the
// open transaction held is gone, what was committed before stays, and nothing runs afterwards.
TEST_F(PreferenceStoreTest, TheFaultHookLeavesWhatAKillWould) {
    // Besides counting, this leaves both keys committed as 1, the state each kill below must
    // preserve. The count starts after the writes, so only the commit's own statements are in it.
    const std::uint64_t statementsOfACommit = [&] {
        PreferenceStore store(File(), logger_);
        store.SetInt("Money", 1);
        store.SetInt("Level", 1);
        const std::uint64_t before = store.StatementsRun();
        store.Commit();
        return store.StatementsRun() - before;
    }();
    EXPECT_EQ(statementsOfACommit, 4u) << "begin, two writes, commit";
    for (std::uint64_t kill = 1; kill <= statementsOfACommit; ++kill) {
        SCOPED_TRACE(::testing::Message() << "killed at statement " << kill);
        {
            PreferenceStore store(File(), logger_);
            store.SetInt("Money", 2);
            store.SetInt("Level", 2);
            store.FailAsKillAtStatement(kill);
            store.Commit();
            EXPECT_TRUE(store.Killed());
            // Neither this write nor the Save may reach the file after the kill; otherwise the
            // reopened store would read 3.
            store.SetInt("Money", 3);
            store.Save();
        }
        PreferenceStore reopened(File(), logger_);
        EXPECT_EQ(reopened.GetInt("Money"), 1);
        EXPECT_EQ(reopened.GetInt("Level"), 1);
    }
}

// After Save the database file alone holds the values, without its write-ahead log.
TEST_F(PreferenceStoreTest, SaveFoldsTheLogIntoTheDatabaseFile) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Level", 9);
    store.Save();

    const std::filesystem::path copy = folder_.Path() / "copy.sqlite3";
    // Copied while the store is still open, and without the "-wal" file. SQLite also folds the log
    // in when the last connection closes, so closing first would hide a Save that did nothing.
    std::filesystem::copy_file(File(), copy);
    PreferenceStore copied(copy, logger_);
    EXPECT_EQ(copied.GetInt("Level"), 9);
}

TEST_F(PreferenceStoreTest, CreatesMissingFolders) {
    // Neither "data" nor "player" exists yet, so more than one level has to be created.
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

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <barrier>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/prefs/preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::prefs_test {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::SizeIs;

// Runs the store as an unprivileged user while it lives, when the tests run as root (whom file
// permissions do not stop); otherwise the permissions already apply to the tests' own user.
class AsUnprivilegedUser {
public:
    AsUnprivilegedUser() : dropped_(geteuid() == 0) {
        if (dropped_ && (setegid(kNobody) != 0 || seteuid(kNobody) != 0)) {
            ADD_FAILURE() << "couldn't become an unprivileged user";
        }
    }
    ~AsUnprivilegedUser() {
        if (dropped_ && (seteuid(0) != 0 || setegid(0) != 0)) {
            ADD_FAILURE() << "couldn't become root again";
        }
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool dropped_;
};

void SetMode(const fs::path& path, fs::perms mode) {
    fs::permissions(path, mode, fs::perm_options::replace);
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        files.push_back(entry.path().filename());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The store's file lives in a subfolder that an unprivileged user may enter and change, so that
// each test can take away exactly one permission.
class PreferenceAccessTest : public PreferenceTest {
protected:
    PreferenceAccessTest() {
        SetMode(folder_.Path(), fs::perms::all);
        fs::create_directory(Folder());
        SetMode(Folder(), fs::perms::all);
    }
    ~PreferenceAccessTest() override {
        // Whatever a test took away, the scratch folder must be removable.
        std::error_code ignored;
        SetMode(Folder(), fs::perms::all);
        for (const fs::path& name : FilesIn(Folder())) {
            fs::permissions(Folder() / name, fs::perms::owner_all, fs::perm_options::add, ignored);
        }
    }

    fs::path Folder() const { return folder_.Path() / "data"; }
    fs::path StoreFile() const { return Folder() / "prefs.sqlite3"; }

    // A sound store with two saved values, closed, readable and writable by anybody.
    void SaveValues() {
        {
            PreferenceStore store(StoreFile(), logger_);
            store.SetInt("Level", 4);
            store.SetString("Name", "Ann");
        }
        for (const fs::path& name : FilesIn(Folder())) {
            SetMode(Folder() / name, fs::perms::owner_read | fs::perms::owner_write |
                                         fs::perms::group_read | fs::perms::group_write |
                                         fs::perms::others_read | fs::perms::others_write);
        }
        ASSERT_THAT(log_.Errors(), IsEmpty());
    }

    void ExpectSavedValuesKept() {
        SetMode(Folder(), fs::perms::all);
        log_.Clear();
        PreferenceStore store(StoreFile(), logger_);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Level"), 4);
        EXPECT_EQ(store.GetString("Name"), "Ann");
        EXPECT_THAT(log_.Errors(), IsEmpty());
        EXPECT_EQ(FilesIn(Folder()).front(), "prefs.sqlite3") << "nothing was moved aside";
    }
};

// Writes one byte of the file's header: 18 is the write version (2 for WAL, above 2 forbids
// writing).
void SetHeaderByte(const fs::path& file, std::streamoff offset, char value) {
    std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
    stream.seekp(offset);
    stream.put(value);
}

struct ReadOnlyLocation {
    const char* name;
    std::function<void(const fs::path& folder, const fs::path& file)> make;
    // Gives the file back its write permission.
    std::function<void(const fs::path& file)> undo;

    friend void PrintTo(const ReadOnlyLocation& location, std::ostream* out) {
        *out << location.name;
    }
};

class ReadOnlyLocationTest : public PreferenceAccessTest,
                             public ::testing::WithParamInterface<ReadOnlyLocation> {};

// The saved values are served, this session's changes are kept in memory, the player is told
// once, and the file is never moved aside for it.
TEST_P(ReadOnlyLocationTest, ServesTheSavedValuesAndKeepsChangesInMemory) {
    SaveValues();
    GetParam().make(Folder(), StoreFile());
    const std::string original = ReadFile(StoreFile());
    {
        const AsUnprivilegedUser unprivileged;
        PreferenceStore store(StoreFile(), logger_);
        ASSERT_THAT(log_.Errors(), SizeIs(1));
        EXPECT_THAT(log_.Errors()[0],
                    AllOf(HasSubstr("\"" + StoreFile().string() + "\" is read-only"),
                          HasSubstr("serving its saved values")));
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("Level"), 4);
        EXPECT_EQ(store.GetString("Name"), "Ann");

        store.SetInt("Level", 5);
        store.SetFloat("Money", 1.5f);
        store.DeleteKey("Name");
        store.Save();
        EXPECT_EQ(store.GetInt("Level"), 5);
        EXPECT_EQ(store.GetFloat("Money"), 1.5f);
        EXPECT_FALSE(store.HasKey("Name"));
        EXPECT_THAT(log_.Errors(), SizeIs(1)) << "said once";
    }
    EXPECT_TRUE(ReadFile(StoreFile()) == original) << "the file was changed";
    GetParam().undo(StoreFile());
    ExpectSavedValuesKept();
}

INSTANTIATE_TEST_SUITE_P(
    PreferenceAccess, ReadOnlyLocationTest,
    ::testing::Values(
        ReadOnlyLocation{"WriteProtectedFile",
                         [](const fs::path&, const fs::path& file) {
                             SetMode(file, fs::perms::owner_read | fs::perms::group_read |
                                               fs::perms::others_read);
                         },
                         [](const fs::path& file) {
                             fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
                         }},
        ReadOnlyLocation{"ReadOnlyFolder",
                         [](const fs::path& folder, const fs::path&) {
                             SetMode(folder, fs::perms::owner_read | fs::perms::owner_exec |
                                                 fs::perms::group_read | fs::perms::group_exec |
                                                 fs::perms::others_read | fs::perms::others_exec);
                         },
                         [](const fs::path&) {}},
        ReadOnlyLocation{
            "HeaderForbidsWriting",
            [](const fs::path&, const fs::path& file) { SetHeaderByte(file, 18, '\x03'); },
            [](const fs::path& file) { SetHeaderByte(file, 18, '\x02'); }}),
    [](const ::testing::TestParamInfo<ReadOnlyLocation>& info) { return info.param.name; });

// A file nobody may read cannot be served; it is moved aside like a damaged one.
TEST_F(PreferenceAccessTest, AFileThatCannotBeReadIsMovedAside) {
    SaveValues();
    SetMode(StoreFile(), fs::perms::none);
    {
        const AsUnprivilegedUser unprivileged;
        PreferenceStore store(StoreFile(), logger_);
        ASSERT_THAT(log_.Errors(), SizeIs(1));
        EXPECT_THAT(log_.Errors()[0], AllOf(HasSubstr("Permission denied"),
                                            HasSubstr("moved it to \"" + StoreFile().string())));
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_FALSE(store.HasKey("Level"));
    }
}

// What keeps the store from a sound file here is not the file's fault: it is reported, the store
// runs in memory, and the file is left as it is for the next start.
TEST_F(PreferenceAccessTest, AShmFileThatCannotBeOpenedLeavesTheFileUntouched) {
    SaveValues();
    const fs::path shm = fs::path(StoreFile()) += "-shm";
    WriteFile(shm, std::string(32768, '\0'));
    SetMode(shm, fs::perms::none);
    {
        const AsUnprivilegedUser unprivileged;
        PreferenceStore store(StoreFile(), logger_);
        ASSERT_THAT(log_.Errors(), SizeIs(1));
        EXPECT_THAT(log_.Errors()[0],
                    AllOf(HasSubstr("couldn't open the preference file"),
                          HasSubstr("Permission denied"), HasSubstr("in-memory store")));
        EXPECT_FALSE(store.IsPersistent());
    }
    fs::remove(shm);
    ExpectSavedValuesKept();
}

// Holds all but two descriptors of the process while it lives: fewer than the three a database
// in WAL mode needs (the file, its log and its index), and as many as a sanitizer's checks use.
class DescriptorsUsedUp {
public:
    DescriptorsUsedUp() {
        getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &lowered);
        for (int descriptor; (descriptor = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
            held_.push_back(descriptor);
        }
        for (int spared = 0; spared < 2 && !held_.empty(); ++spared) {
            close(held_.back());
            held_.pop_back();
        }
    }
    ~DescriptorsUsedUp() {
        for (int descriptor : held_) {
            close(descriptor);
        }
        setrlimit(RLIMIT_NOFILE, &saved_);
    }
    DescriptorsUsedUp(const DescriptorsUsedUp&) = delete;
    DescriptorsUsedUp& operator=(const DescriptorsUsedUp&) = delete;

private:
    rlimit saved_{};
    std::vector<int> held_;
};

TEST_F(PreferenceAccessTest, RunningOutOfDescriptorsLeavesTheFileUntouched) {
    SaveValues();
    {
        const DescriptorsUsedUp usedUp;
        PreferenceStore store(StoreFile(), logger_);
        EXPECT_FALSE(store.IsPersistent());
        ASSERT_THAT(log_.Errors(), SizeIs(1));
        EXPECT_THAT(log_.Errors()[0], AllOf(HasSubstr("Too many open files"),
                                            HasSubstr("in-memory store"), Not(HasSubstr("moved"))));
    }
    ExpectSavedValuesKept();
}

// Another instance on the same file: it holds the file for a while (a long transaction, a
// slow disk), then lets go; the store waits for it instead of failing. The other instance lets
// go far sooner (0.3 s) than the store gives up.
class SecondInstanceTest : public PreferenceTest {
protected:
    // Runs `hold` on another connection in another thread, which lets go 0.3 s after it held.
    std::future<void> HoldBriefly(std::function<void(RawDatabase&)> hold,
                                  std::function<void(RawDatabase&)> release) {
        std::promise<void> held;
        std::future<void> heldNow = held.get_future();
        std::future<void> done =
            std::async(std::launch::async, [this, hold, release, held = std::move(held)]() mutable {
                RawDatabase other(File());
                hold(other);
                held.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                release(other);
            });
        heldNow.wait();
        return done;
    }
};

TEST_F(SecondInstanceTest, AWriteWaitsForAnotherInstancesTransaction) {
    PreferenceStore store(File(), logger_);
    store.SetInt("Level", 1);
    std::future<void> other = HoldBriefly(
        [](RawDatabase& database) {
            database.Exec("BEGIN IMMEDIATE");
            database.Exec("INSERT INTO prefs VALUES('Rival', 1, 9)");
        },
        [](RawDatabase& database) { database.Exec("COMMIT"); });

    store.SetInt("Level", 2);
    other.get();
    EXPECT_THAT(log_.Errors(), IsEmpty());
    EXPECT_EQ(store.GetInt("Level"), 2);
    EXPECT_EQ(store.GetInt("Rival"), 9);
}

TEST_F(SecondInstanceTest, OpeningWaitsForAnotherInstanceHoldingTheFile) {
    PreferenceStore(File(), logger_).SetInt("Level", 3);
    std::future<void> other = HoldBriefly(
        [](RawDatabase& database) {
            database.Exec("PRAGMA locking_mode = EXCLUSIVE");
            database.Exec("UPDATE prefs SET value = 4 WHERE key = 'Level'");
        },
        [](RawDatabase& database) {
            database.Exec("PRAGMA locking_mode = NORMAL");
            database.QueryText("SELECT count(*) FROM prefs");
        });

    PreferenceStore store(File(), logger_);
    other.get();
    EXPECT_THAT(log_.Errors(), IsEmpty());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("Level"), 4);
}

// Several instances starting at once on an empty folder all get the file and keep their writes.
TEST_F(SecondInstanceTest, InstancesStartingTogetherOnAnEmptyFolderAllKeepTheirWrites) {
    constexpr int kInstances = 8;
    constexpr int kWrites = 20;
    std::barrier start(kInstances);
    std::vector<std::future<std::vector<std::string>>> instances;
    for (int instance = 0; instance < kInstances; ++instance) {
        instances.push_back(std::async(std::launch::async, [&, instance] {
            Logger logger;
            logger.SetOutputEnabled(false);
            ErrorRecorder errors(logger);
            start.arrive_and_wait();
            PreferenceStore store(File(), logger);
            for (int write = 1; write <= kWrites; ++write) {
                store.SetInt("Instance" + std::to_string(instance), write);
            }
            std::vector<std::string> problems = errors.Errors();
            if (!store.IsPersistent()) {
                problems.push_back("not persistent");
            }
            return problems;
        }));
    }
    for (auto& instance : instances) {
        EXPECT_THAT(instance.get(), IsEmpty());
    }
    PreferenceStore store(File(), logger_);
    for (int instance = 0; instance < kInstances; ++instance) {
        EXPECT_EQ(store.GetInt("Instance" + std::to_string(instance)), kWrites) << instance;
    }
}

}  // namespace
}  // namespace engine::prefs_test

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/prefs/preference_store.h"
#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::prefs_test {
namespace {

using ::testing::AllOf;
using ::testing::Ge;
using ::testing::IsEmpty;
using ::testing::Le;
using Clock = std::chrono::steady_clock;

std::string GridText(int value) {
    return "{\"cells\":[" + std::to_string(value) + "]}";
}

int GridValue(const std::string& text) {
    int value = -1;
    return std::sscanf(text.c_str(), "{\"cells\":[%d]}", &value) == 1 ? value : -1;
}

// The writer process: continues the stored count, writes each value as an integer and as text,
// commits both together and reports the value over `reportFd` once the commit has returned. Runs
// until it is killed.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int reportFd) {
    Logger logger;
    PreferenceStore store(file, logger);
    for (int value = store.GetInt("Money") + 1;; ++value) {
        store.SetInt("Money", value);
        store.SetString("gridData", GridText(value));
        store.Commit();
        if (write(reportFd, &value, sizeof value) != sizeof value) {
            _exit(1);
        }
    }
}

// The parent's end of the report pipe. Each report is one int written in a single write(), so it
// arrives whole.
class Reports {
public:
    explicit Reports(int fd) : fd_(fd) {}
    ~Reports() { close(fd_); }

    Reports(const Reports&) = delete;
    Reports& operator=(const Reports&) = delete;

    // Reads reports until `deadline`, until `enough` have arrived, or until the writer is gone.
    void ReadUntil(Clock::time_point deadline, std::size_t enough = SIZE_MAX) {
        while (Count() < enough) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return;
            }
            pollfd ready{fd_, POLLIN, 0};
            const int polled = poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR) {
                continue;
            }
            if (polled <= 0 || !ReadOnce()) {
                return;
            }
        }
    }

    // Reads what is left once the writer is dead.
    void ReadToEnd() {
        while (ReadOnce()) {
        }
    }

    std::size_t Count() const { return received_.size() / sizeof(int); }

    int Last() const {
        int value = 0;
        if (Count() > 0) {
            std::memcpy(&value, received_.data() + (Count() - 1) * sizeof(int), sizeof value);
        }
        return value;
    }

private:
    bool ReadOnce() {
        char buffer[4096];
        ssize_t count = 0;
        do {
            count = read(fd_, buffer, sizeof buffer);
        } while (count < 0 && errno == EINTR);
        if (count <= 0) {
            return false;
        }
        received_.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    int fd_;
    std::string received_;
};

// A writer is killed at a random moment while it writes, several times over; each time the file is
// sound, holds at least the last value the writer was told had been committed, and holds both
// values of a commit or neither.
TEST(PreferenceDurabilityTest, KilledWriterKeepsEveryReportedWrite) {
    ScratchFolder folder;
    const std::filesystem::path file = folder.Path() / "prefs.sqlite3";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "random seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelayMs(50, 300);

    int lastReported = 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(::testing::Message() << "round " << round);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t writer = fork();
        ASSERT_NE(writer, -1);
        if (writer == 0) {
            close(fds[0]);
            RunWriter(file, fds[1]);
        }
        close(fds[1]);

        Reports reports(fds[0]);
        reports.ReadUntil(Clock::now() + std::chrono::seconds(10), 1);
        const bool started = reports.Count() > 0;
        if (started) {
            reports.ReadUntil(Clock::now() + std::chrono::milliseconds(killDelayMs(random)));
        }
        kill(writer, SIGKILL);
        int status = 0;
        waitpid(writer, &status, 0);
        reports.ReadToEnd();

        ASSERT_TRUE(started) << "the writer reported no write";
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended early";
        ASSERT_GT(reports.Last(), lastReported);
        lastReported = reports.Last();

        Logger logger;
        logger.SetOutputEnabled(false);
        ErrorRecorder log(logger);
        PreferenceStore store(file, logger);
        EXPECT_EQ(RawDatabase(file).QueryText("PRAGMA integrity_check"), "ok");
        // The writer may have finished one more commit before the kill but not reported it; the
        // two values of one commit are never found apart.
        EXPECT_THAT(store.GetInt("Money"), AllOf(Ge(lastReported), Le(lastReported + 1)));
        EXPECT_EQ(GridValue(store.GetString("gridData")), store.GetInt("Money"));
        EXPECT_THAT(log.Errors(), IsEmpty());
        EXPECT_TRUE(store.IsPersistent());
    }
}

}  // namespace
}  // namespace engine::prefs_test

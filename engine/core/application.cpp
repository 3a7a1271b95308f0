/*
 * Checks web addresses and passes them to the current opener, and works out the data and
 * executable folders. OpenUrl logs refusals and failures, while the desktop opener only returns
 * false. That opener writes its record before it launches anything, so a failed launch does not
 * undo the entry.
 */
#include "engine/core/application.h"

#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {

bool IsWebAddress(const std::string& url) {
    // Searching backwards from position 0 can match only at the start, which makes this a
    // case-sensitive prefix test.
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(std::filesystem::path dataFolder, bool launch)
    : recordFile_(std::move(dataFolder) / kRecordFileName), launch_(launch) {}

bool DesktopUrlOpener::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        return false;
    }
    std::ofstream record(recordFile_, std::ios::app);
    record << url << '\n';
    // Flushing makes a failed write show in the stream state; the result is returned only when
    // nothing is launched.
    const bool recorded = static_cast<bool>(record.flush());
    if (!launch_) {
        return recorded;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // The opener forks the browser and exits; reap it so it leaves no zombie.
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Members initialise in declaration order, so identifier_ is set before DefaultDataPath reads it.
Application::Application(std::string identifier, std::filesystem::path persistentDataPath,
                         bool debugBuild, Logger& log)
    : identifier_(std::move(identifier)),
      persistentDataPath_(persistentDataPath.empty() ? DefaultDataPath(identifier_)
                                                     : std::move(persistentDataPath)),
      debugBuild_(debugBuild),
      log_(log),
      urlOpener_(std::make_unique<DesktopUrlOpener>(persistentDataPath_, /*launch=*/true)) {}

void Application::OpenUrl(const std::string& url) {
    // Checked here too because SetUrlOpener can install an opener that accepts anything, as
    // RecordingUrlOpener does.
    if (!IsWebAddress(url)) {
        log_.Error(
            fmt::format("Refused to open \"{}\": only http and https addresses are opened", url));
        return;
    }
    if (!urlOpener_->Open(url)) {
        log_.Error(fmt::format("Could not open \"{}\"", url));
    }
}

std::filesystem::path Application::ExecutableDirectory() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable.parent_path();
}

std::filesystem::path Application::DefaultDataPath(const std::string& identifier) {
    // An empty variable counts as unset: with XDG_DATA_HOME empty, HOME=/home/u and identifier
    // "demo" give /home/u/.local/share/demo.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
        return std::filesystem::path(dataHome) / identifier;
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / identifier;
    }
    return std::filesystem::temp_directory_path() / identifier;
}

}  // namespace engine

// The game's launch as a player meets it: the executable from exec to the first round on screen
// (headless, a fresh data folder each run, a script that waits until the game screen is up,
// checks it and quits), beside its floor, store_open_floor, which opens the preference store the
// same way and does nothing else. The two run in turn, pair by pair, so a drift of the machine's
// speed moves both; each iteration's time is the game's wall time, and "floor_ms" and "ratio"
// come from the same pairs. "cpu_ms" and "floor_cpu_ms" are the children's user + system time.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wallMs = 0.0;
    double cpuMs = 0.0;
    bool ok = false;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_usec) / 1e3;
}

// Runs `arguments` with output discarded and returns its wall and CPU time.
Run Spawn(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    if (posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) == child) {
            run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
        }
    }
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

void BM_LaunchToTheFirstRound(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("merge-battle-launch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / "first-round.script";
    // The game screen is up 0.7 s of game time after start (35 fixed steps headless).
    std::ofstream(script) << "wait 0.7\nexpect GameScreen/SafeArea/Fight active\nquit\n";
    const std::string data = (folder / "data").string();
    double game = 0.0;
    double floor = 0.0;
    double gameCpu = 0.0;
    double floorCpu = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(data);
        const Run first = Spawn(
            {MB_GAME_EXECUTABLE, "--headless", "--data-dir", data, "--script", script.string()});
        std::filesystem::remove_all(data);
        const Run second = Spawn({MB_STORE_FLOOR_EXECUTABLE, data});
        if (!first.ok || !second.ok) {
            state.SkipWithError("a launch failed");
            break;
        }
        state.SetIterationTime(first.wallMs / 1e3);
        game += first.wallMs;
        floor += second.wallMs;
        gameCpu += first.cpuMs;
        floorCpu += second.cpuMs;
    }
    std::filesystem::remove_all(folder);
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor / runs;
    state.counters["ratio"] = floor > 0.0 ? game / floor : 0.0;
    state.counters["cpu_ms"] = gameCpu / runs;
    state.counters["floor_cpu_ms"] = floorCpu / runs;
    state.counters["cpu_ratio"] = floorCpu > 0.0 ? gameCpu / floorCpu : 0.0;
}
BENCHMARK(BM_LaunchToTheFirstRound)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

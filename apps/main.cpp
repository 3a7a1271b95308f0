/*
 * Runs the game from the command line, in a window or headless. The arguments, the script and the
 * data folder are checked first, so a mistake there ends the program before the Runtime is made.
 * Then the render system opens, StartGame starts the content, and one of two frame loops runs
 * until the game quits, the frame limit is reached or the script finishes. Both loops take the
 * same FrameHook, through which a script drives the run. The exit code is 2 for a refused command
 * line, 1 for a failed preparation or start-up, and otherwise the script's result or 0.
 */
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "app/core/app_core.h"
#include "app/quality/quality_data.h"
#include "app/quality/quality_startup.h"
#include "apps/script/script_runner.h"
#include "common/log/vessmark_log.h"
#include "content/content_directory.h"
#include "content/start_game.h"
#include "engine/audio/audio.h"
#include "engine/core/clock.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/runtime.h"
#include "engine/render/render_system.h"
#include "gameplay/dev/dev_tools.h"

namespace {

constexpr const char* kUsage =
    "usage: merge-battle [--headless] [--data-dir DIR] [--content-dir DIR] [--script FILE]"
    " [--seed N] [--frames N] [--window WIDTHxHEIGHT] [--quality Low|Medium|High|Ultra] [--dev]";

// Filled by Parse and read by main. When an option is given twice, the later value replaces the
// earlier one.
struct CommandLine {
    bool headless = false;
    std::string dataDir;
    std::string contentDir;
    // Kept for the script runner, which drives a run frame by frame.
    std::string script;
    std::optional<std::uint32_t> seed;
    // Without a value the frame loops have no limit; 0 runs no frame at all.
    std::optional<std::int64_t> frames;
    // A quality level for this run instead of the stored one.
    std::optional<Quality> quality;
    // Shows the developer tools.
    bool dev = false;
    // The window's size in pixels; the game keeps its portrait frame inside it.
    int windowWidth = 540;
    int windowHeight = 960;
    // False once an argument has been refused; the other fields may then be half filled and are
    // not to be used.
    bool valid = true;
};

// Runs before each frame; an exit code ends the run after it (the script runner's result).
using FrameHook = std::function<std::optional<int>(engine::Runtime&)>;

// The whole text has to be the number: "12x" parses as 12 but leaves end before the x, so the
// result is empty. Empty text, a leading blank or plus sign, and a value that does not fit Number
// give an empty result too, as does a minus sign for an unsigned type.
template <class Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Stops at the first refused argument: refuse prints the message with the usage and clears valid,
// which the loop condition tests.
CommandLine Parse(int argc, char** argv) {
    CommandLine line;
    auto refuse = [&line](const std::string& message) {
        std::fprintf(stderr, "merge-battle: %s\n%s\n", message.c_str(), kUsage);
        line.valid = false;
    };
    for (int i = 1; i < argc && line.valid; ++i) {
        const std::string_view argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--headless") {
            line.headless = true;
        } else if (argument == "--dev") {
            line.dev = true;
        } else if (argument == "--data-dir" || argument == "--content-dir" ||
                   argument == "--script" || argument == "--seed" || argument == "--frames" ||
                   argument == "--window" || argument == "--quality") {
            if (!hasValue) {
                refuse(fmt::format("{} needs a value", argument));
                break;
            }
            // Moves i onto the value so that the loop does not read it as an option. Whatever
            // follows is taken, so "--script --dev" names a script file called "--dev".
            const std::string_view value = argv[++i];
            // An empty folder would be the default player folder and an empty script nothing
            // to run, both taken for a mistake.
            if ((argument == "--data-dir" || argument == "--script") && value.empty()) {
                refuse(fmt::format("{} needs a value that is not empty", argument));
                break;
            }
            if (argument == "--data-dir") {
                line.dataDir = value;
            } else if (argument == "--content-dir") {
                line.contentDir = value;
            } else if (argument == "--script") {
                line.script = value;
            } else if (argument == "--quality") {
                line.quality = QualityNamed(value);
                if (!line.quality)
                    refuse(fmt::format("--quality takes Low, Medium, High or Ultra, not \"{}\"",
                                       value));
            } else if (argument == "--window") {
                // For "800x600" by is 3, which gives 800 and 600. Without an x the height stays
                // empty, and "800x600x2" leaves "600x2" as the height, which ParseNumber rejects.
                const std::size_t by = value.find('x');
                const auto width = ParseNumber<int>(value.substr(0, by));
                const auto height = by == std::string_view::npos
                                        ? std::nullopt
                                        : ParseNumber<int>(value.substr(by + 1));
                if (!width || !height || *width < 1 || *height < 1 || *width > 16384 ||
                    *height > 16384) {
                    refuse(
                        fmt::format("--window takes WIDTHxHEIGHT in pixels from 1 to 16384, "
                                    "not \"{}\"",
                                    value));
                } else {
                    line.windowWidth = *width;
                    line.windowHeight = *height;
                }
            } else if (argument == "--seed") {
                line.seed = ParseNumber<std::uint32_t>(value);
                if (!line.seed)
                    refuse(fmt::format("--seed takes a whole number from 0 to {}, not \"{}\"",
                                       UINT32_MAX, value));
            } else {
                line.frames = ParseNumber<std::int64_t>(value);
                if (!line.frames || *line.frames < 0)
                    refuse(fmt::format("--frames takes a whole number of 0 or more, not \"{}\"",
                                       value));
            }
        } else {
            refuse(fmt::format("unknown argument \"{}\"", argument));
        }
    }
    return line;
}

// The data folder exists (made if needed) and takes a file; otherwise the reason.
std::optional<std::string> UnusableDataFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return error.message();
    }
    // A folder that already exists passes the step above even when it is read-only, so a small
    // file is written to find out.
    const std::filesystem::path probe = folder / ".merge-battle-write-test";
    {
        std::ofstream out(probe);
        out << "ok";
        // A stream that could not open or take the text is still in its failed state here, so this
        // one test covers opening, writing and flushing.
        if (!out.flush()) {
            return "it cannot be written";
        }
    }
    // The block above has closed the file by now, which some platforms require before a removal. A
    // failed removal is ignored, as the folder has already proved writable.
    std::filesystem::remove(probe, error);
    return std::nullopt;
}

// Frames at the fixed step as fast as they run, with real time moved by the same step, until
// the game quits, the hook ends the run or `frames` have run.
std::optional<int> RunHeadless(engine::Runtime& runtime, engine::ManualRealClock& clock,
                               std::optional<std::int64_t> frames, const FrameHook& beforeFrame) {
    const float step = engine::Time::kFixedDeltaTime;
    // The order within a turn matters: a quit requested in the last frame ends the run before the
    // hook is called, and an exit code from the hook returns without running another frame.
    for (std::int64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (runtime.App().QuitRequested()) {
            break;
        }
        if (beforeFrame) {
            if (std::optional<int> code = beforeFrame(runtime)) {
                return code;
            }
        }
        // The clock moves first, so code in the frame that reads real time sees this step already
        // taken.
        clock.Advance(step);
        runtime.RunFrame(step);
    }
    return std::nullopt;
}

// Frames at the window's pace, and no faster than the target frame rate, until it is closed or
// the game quits.
std::optional<int> RunWindow(engine::Runtime& runtime, engine::render::RenderSystem& system,
                             std::optional<std::int64_t> frames, const FrameHook& beforeFrame) {
    auto last = std::chrono::steady_clock::now();
    for (std::int64_t frame = 0; !frames || frame < *frames; ++frame) {
        if (!system.PumpEvents() || runtime.App().QuitRequested()) {
            break;
        }
        if (beforeFrame) {
            if (std::optional<int> code = beforeFrame(runtime)) {
                return code;
            }
        }
        const auto now = std::chrono::steady_clock::now();
        // A stall (a dragged window, a debugger) counts as a quarter second at most.
        const float dt = std::min(std::chrono::duration<float>(now - last).count(), 0.25f);
        // Keeps the start of this frame, not its end, so the next dt covers both the work and the
        // sleep below. It moves on in full even when dt was cut: after a stall of 2 s the frame
        // gets 0.25 s and the other 1.75 s are dropped, not made up later.
        last = now;
        runtime.RunFrame(dt);
        std::this_thread::sleep_for(runtime.Service<engine::FramePacing>().RemainingWait(
            std::chrono::steady_clock::now() - now));
    }
    return std::nullopt;
}

// The error and exception lines the log facade kept, oldest first.
void WriteKeptErrors() {
    const auto& kept = Vessmark::Common::VessmarkLog::CurrentMessages();
    std::vector<const Vessmark::Common::VessmarkLog::Message*> lines;
    for (const auto& message : kept) {
        lines.push_back(&message);
    }
    // The facade holds the newest message first, so the list is turned round to print in the order
    // things happened.
    std::reverse(lines.begin(), lines.end());
    for (const auto* message : lines) {
        std::fprintf(stderr, "%s: %s\n", std::string(engine::LogTypeName(message->Type)).c_str(),
                     message->Condition.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = Parse(argc, argv);
    if (!line.valid) {
        return 2;
    }
    // The whole script is read before the game starts, so a faulty line fails at once.
    std::optional<script::Script> script;
    if (!line.script.empty()) {
        script::ParsedScript parsed = script::ParseScript(line.script);
        if (!parsed.script) {
            std::fprintf(stderr, "merge-battle: %s\n", parsed.error.c_str());
            return 1;
        }
        script = std::move(parsed.script);
    }
    engine::RuntimeOptions options;
    options.dataDir = line.dataDir;
    // Worked out here because the check below needs a real path even when no --data-dir was given.
    const std::filesystem::path dataFolder =
        line.dataDir.empty() ? engine::Application::DefaultDataPath(options.applicationId)
                             : std::filesystem::path(line.dataDir);
    if (std::optional<std::string> reason = UnusableDataFolder(dataFolder)) {
        std::fprintf(stderr, "merge-battle: cannot use the data folder \"%s\": %s\n",
                     dataFolder.string().c_str(), reason->c_str());
        return 1;
    }
    // A headless run keeps its own real time, so that it does not depend on the machine's pace.
    auto headlessClock = std::make_shared<engine::ManualRealClock>();
    if (line.headless) {
        options.realClock = headlessClock;
    }
    engine::Runtime runtime(options);
    if (line.seed) {
        // Seeded before StartGame, so that random draws made while the game starts follow from the
        // seed too.
        runtime.Rand().Seed(*line.seed);
    }
    runtime.Service<PinnedQuality>().quality = line.quality;
    runtime.Service<DevTools>().enabled = line.dev;
    // Both are declared outside the block because they are read after the render system is gone.
    std::optional<int> hookCode;
    std::string failure;
    {
        const std::filesystem::path contentFolder = content::FindContentDirectory(
            line.contentDir, engine::Application::ExecutableDirectory());
        engine::render::RenderOptions renderOptions;
        renderOptions.headless = line.headless;
        renderOptions.fontDirectory = contentFolder / "fonts";
        renderOptions.window.width = line.windowWidth;
        renderOptions.window.height = line.windowHeight;
        // Local to this block so that it is destroyed before runtime.Shutdown() below. The runner,
        // which gets a pointer to it, is declared later and so goes first.
        engine::render::RenderSystem system(runtime, renderOptions);
        if (system.Headless()) {
            // No browser to show a page: the addresses the game opens are only recorded.
            runtime.App().SetUrlOpener(std::make_unique<engine::DesktopUrlOpener>(
                runtime.App().PersistentDataPath(), /*launch=*/false));
        } else {
            runtime.Service<engine::audio::Audio>().UseDevice();
        }
        runtime.Log().Log(fmt::format("merge-battle started{}; data in {}; content in {}",
                                      system.Headless() ? " headless" : "",
                                      runtime.App().PersistentDataPath().string(),
                                      contentFolder.string()));
        std::optional<script::ScriptRunner> runner;
        FrameHook beforeFrame;
        if (script) {
            runner.emplace(runtime, std::move(*script), &system);
            // Capturing runner by reference holds because runner is declared before the hook and
            // outlives it. A finished script ends the run with its code, 0 included; until then
            // the empty result lets the frame run. Without a script the hook stays empty and the
            // loops skip it.
            beforeFrame = [&runner](engine::Runtime&) -> std::optional<int> {
                runner->BeforeFrame();
                if (!runner->Finished()) {
                    return std::nullopt;
                }
                if (runner->ExitCode() != 0) {
                    std::fprintf(stderr, "merge-battle: %s\n", runner->Message().c_str());
                }
                return runner->ExitCode();
            };
        }
        if (content::StartGame(runtime, contentFolder)) {
            hookCode = system.Headless()
                           ? RunHeadless(runtime, *headlessClock, line.frames, beforeFrame)
                           : RunWindow(runtime, system, line.frames, beforeFrame);
        }
        // Copied into main's own string, since it is reported after the Runtime has shut down.
        failure = AppCore::StartupFailure().Value();
        if (system.Headless()) {
            WriteKeptErrors();
        }
    }
    runtime.Shutdown();
    // A start-up failure outranks the hook's result: even a script that ended with 0 gives exit
    // code 1.
    if (!failure.empty()) {
        std::fprintf(stderr, "merge-battle: start-up failed: %s\n", failure.c_str());
        return 1;
    }
    return hookCode.value_or(0);
}

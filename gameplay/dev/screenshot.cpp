/*
 * Polls two keys each update: one switches the clock's time scale between 0 and 1, the other asks
 * the graphics service for a capture and logs the outcome in a callback.
 */
#include "gameplay/dev/screenshot.h"

#include <fmt/format.h>

#include "common/log/vessmark_log.h"
#include "common/misc/utils_time.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/graphics/graphics.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"

// Counter 2 on a 1920 by 1080 screen at 12.5 seconds gives "Screen2_1920x1080_12.5.png".
std::string Screenshot::FileName(int counter, int width, int height, double seconds) {
    // fmt writes the shortest text that reads back as the same double, with '.' and without
    // grouping, whatever the locale; at these magnitudes it needs no exponent.
    return fmt::format("Screen{}_{}x{}_{}.png", counter, width, height, seconds);
}

void Screenshot::OnObjectUpdate() {
    engine::Runtime& runtime = OwningRuntime();
    const auto& input = runtime.Service<engine::input::Input>();
    if (input.KeyDown(engine::input::Key::Pause)) {
        paused = !paused;
        // Resuming sets the scale to 1, not to whatever it was before the pause.
        runtime.Clock().SetTimeScale(paused ? 0.0f : 1.0f);
    }
    if (input.KeyDown(engine::input::Key::Screenshot)) {
        ++counter;
        const auto& screen = runtime.Service<engine::input::Screen>();
        const std::string name = FileName(counter, screen.Width(), screen.Height(),
                                          Tarnwick::Common::Misc::Utils::Time::SecondsNow());
        engine::Logger& log = runtime.Log();
        // The callback holds its own copy of the name, since the local one may be gone when it
        // runs; an empty failure text means success.
        runtime.Service<engine::Graphics>().CaptureScreenshot(
            runtime.App().PersistentDataPath() / name, [&log, name](const std::string& failure) {
                if (failure.empty()) {
                    log.Log("Screenshot " + name + " saved.");
                } else {
                    log.Error("Screenshot " + name + " not saved: " + failure);
                }
            });
    }
}

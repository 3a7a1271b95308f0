#pragma once

#include <chrono>

namespace engine {

class Logger;
class Runtime;

// How the windowed frame loop paces itself: a target frame rate (-1 runs as fast as the display
// allows) and how many display refreshes each shown frame waits for (0 waits for none). The
// Runtime's one instance: Runtime::Service<FramePacing>(). Headless runs ignore both.
class FramePacing {
public:
    explicit FramePacing(Runtime& runtime);

    int TargetFrameRate() const { return targetFrameRate_; }
    // -1 or a rate from 1 to 1000; anything else is refused with an error line.
    void SetTargetFrameRate(int framesPerSecond);
    int VSyncCount() const { return vSyncCount_; }
    // 0 to 4; anything else is refused with an error line.
    void SetVSyncCount(int count);

    // Raised by every accepted change.
    unsigned Version() const { return version_; }

    // How long a frame that took `elapsed` should still wait to keep to the target rate.
    std::chrono::duration<double> RemainingWait(std::chrono::duration<double> elapsed) const;

private:
    Logger& log_;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    unsigned version_ = 0;
};

// The multisample count of a quality level: none on "Low" and "Medium", 2 on "High", 4 on
// "Ultra"; 0 for an index outside the levels.
int QualityMultisampleCount(int levelIndex);

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

#include <glm/vec2.hpp>

#include "apps/script/script.h"

namespace engine {
class Runtime;
namespace render {
class RenderSystem;
}
}  // namespace engine

namespace script {

// Plays a parsed script against a running game, as a player's finger would: taps, drags and the
// back key go in through engine::input::Input, so the UI's event system decides what they hit.
// Call BeforeFrame() before each Runtime::RunFrame; each action takes effect in the frames that
// follow:
//   tap      presses in one frame and releases at the same point in the next;
//   drag     presses on the first object, moves towards the second over kDragMoveFrames frames,
//            releases on it in the frame after (both points are taken when the drag starts);
//   key back goes down in one frame and up in the next;
//   wait     lets frames run until that many seconds of unscaled game time have passed (a
//            paused game's time scale of 0 does not stop it);
//   expect   checks at once, between frames, whether the object is active in the hierarchy;
//   expect-text checks at once that the object's text shows exactly the given text;
//   screenshot asks the render system for the next frame as a PNG (screenshot-window for the
//   whole window with the bars around the game's frame); without a window it is
//            skipped with a note in the log;
//   quit     ends the run with exit code 0, and so does the end of the script.
// A failed expect, or a path that names no object or no point on screen, ends the run with exit
// code kFailureExitCode and a Message() "script line N: <what went wrong> (in: <line>)". The runner
// prints nothing; its caller reports Message().
class ScriptRunner {
public:
    static constexpr int kFailureExitCode = 1;
    // The frame length for a headless run: a fixed step, so a run repeats exactly.
    static constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
    static constexpr int kDragMoveFrames = 8;

    // `render` takes the screenshots; null, or headless, skips them.
    ScriptRunner(engine::Runtime& runtime, Script script,
                 engine::render::RenderSystem* render = nullptr);

    // Feeds the coming frame's input and carries the script on. Not to be called during a frame.
    void BeforeFrame();

    bool Finished() const { return finished_; }
    // 0 for a run that reached quit or the end of the script, kFailureExitCode for a failure.
    int ExitCode() const { return exitCode_; }
    // Why the run ended; empty while it goes on.
    const std::string& Message() const { return message_; }

private:
    enum class Progress {
        // It needs the coming frame and another call after it.
        Going,
        // It is through once the coming frame has taken in what it fed.
        LastFrame,
        // It is through now; the next action starts at once.
        Done,
    };
    // Carries the current action on by one frame.
    Progress Step(const Action& action);
    Progress StepWait(const Action& action);
    Progress StepTap(const Action& action);
    Progress StepDrag(const Action& action);
    Progress StepBackKey();
    Progress StepExpect(const Action& action);
    Progress StepExpectText(const Action& action);
    Progress StepScreenshot(const Action& action);
    // The object's point on screen; ends the run with a failure when there is none.
    bool Locate(const Action& action, const ObjectPath& path, glm::vec2& point);
    void Fail(const Action& action, const std::string& what);
    void Finish(int exitCode, std::string message);

    engine::Runtime& runtime_;
    Script script_;
    engine::render::RenderSystem* render_;
    std::size_t next_ = 0;
    // Frames the current action has run so far.
    int frame_ = 0;
    double waitStart_ = 0.0;
    glm::vec2 from_{0.0f};
    glm::vec2 to_{0.0f};
    bool finished_ = false;
    int exitCode_ = 0;
    std::string message_;
};

}  // namespace script

/*
 * Carries out a script's actions by feeding input and checking the scene between frames.
 * BeforeFrame passes the current action to Step, and the Progress that comes back decides whether
 * the same action goes on after a frame, the next one waits for a frame, or the next one starts at
 * once. The step methods share frame_ as their counter, and from_, to_ and waitStart_ keep what an
 * action's first step took. Finish, called directly or through Fail, sets finished_, which ends
 * the loop.
 */
#include "apps/script/script_runner.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

#include "apps/script/object_path.h"
#include "apps/script/screen_point.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/ui/text.h"

namespace script {

namespace {

// Frame lengths are floats summed in doubles; a wait is through within a microsecond of its end.
constexpr double kWaitTolerance = 1e-6;

}  // namespace

// The runtime is held by reference and the render system by plain pointer, so both must outlive
// the runner.
ScriptRunner::ScriptRunner(engine::Runtime& runtime, Script script,
                           engine::render::RenderSystem* render)
    : runtime_(runtime), script_(std::move(script)), render_(render) {}

void ScriptRunner::BeforeFrame() {
    if (runtime_.InFrame()) {
        throw std::logic_error("ScriptRunner::BeforeFrame called during a frame");
    }
    // One call can run several actions: two expects followed by a tap are both checked, and the
    // tap pressed, before the same frame. Once finished_ is set, further calls do nothing.
    while (!finished_) {
        // Reached at the first call for an empty script. An action that ends with LastFrame
        // returns first, so its frame still runs before the script ends.
        if (next_ == script_.actions.size()) {
            Finish(0, "script ended after its last line without quit");
            return;
        }
        const Progress progress = Step(script_.actions[next_]);
        // A failed step and quit return Done as well, so finished_ has to be tested; next_ then
        // stays on the action that ended the run.
        if (finished_ || progress == Progress::Going) {
            return;
        }
        ++next_;
        // The steps recognise their first call by a count of 0, so it must be reset before the
        // next action.
        frame_ = 0;
        if (progress == Progress::LastFrame) {
            return;
        }
    }
}

ScriptRunner::Progress ScriptRunner::Step(const Action& action) {
    switch (action.kind) {
        case ActionKind::Wait:
            return StepWait(action);
        case ActionKind::Tap:
            return StepTap(action);
        case ActionKind::Drag:
            return StepDrag(action);
        case ActionKind::BackKey:
            return StepBackKey();
        case ActionKind::Expect:
            return StepExpect(action);
        case ActionKind::ExpectText:
            return StepExpectText(action);
        case ActionKind::Screenshot:
        case ActionKind::WindowScreenshot:
            return StepScreenshot(action);
        case ActionKind::Quit:
            Finish(0, fmt::format("script line {}: quit", action.line));
            return Progress::Done;
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::StepWait(const Action& action) {
    const double now = runtime_.Clock().UnscaledTime();
    // The clock is read at the first call, so "wait 0" is done at once. With frames of 0.25
    // seconds, "wait 0.5" sees 0, 0.25 and 0.5 and is done at the third call.
    if (frame_++ == 0) {
        waitStart_ = now;
    }
    return now - waitStart_ + kWaitTolerance >= action.seconds ? Progress::Done : Progress::Going;
}

ScriptRunner::Progress ScriptRunner::StepTap(const Action& action) {
    auto& input = runtime_.Service<engine::input::Input>();
    if (frame_++ == 0) {
        // Locate has already ended the run when it returns false, so the value returned here
        // starts nothing more.
        if (!Locate(action, action.target, from_)) {
            return Progress::Done;
        }
        input.FeedPointerDown(from_);
        return Progress::Going;
    }
    // Uses the stored point, so the object may move or vanish after the press. LastFrame gives the
    // release a frame of its own before another action can press.
    input.FeedPointerUp(from_);
    return Progress::LastFrame;
}

ScriptRunner::Progress ScriptRunner::StepDrag(const Action& action) {
    auto& input = runtime_.Service<engine::input::Input>();
    const int frame = frame_++;
    if (frame == 0) {
        // Both points are found before the press, so a missing drop target ends the run with no
        // pointer held down. If the first fails, the second is not looked up and the first message
        // stands.
        if (!Locate(action, action.target, from_) || !Locate(action, action.dropTarget, to_)) {
            return Progress::Done;
        }
        input.FeedPointerDown(from_);
        return Progress::Going;
    }
    if (frame <= kDragMoveFrames) {
        // Runs from 1/8 in frame 1 to 1 in frame 8: from x 100 to 180 the moves go 110, 120 and so
        // on up to 180. The pointer is thus at the end point before frame 9 releases it.
        const float along = static_cast<float>(frame) / static_cast<float>(kDragMoveFrames);
        input.FeedPointerMove(from_ + (to_ - from_) * along);
        return Progress::Going;
    }
    input.FeedPointerUp(to_);
    return Progress::LastFrame;
}

ScriptRunner::Progress ScriptRunner::StepBackKey() {
    auto& input = runtime_.Service<engine::input::Input>();
    if (frame_++ == 0) {
        input.FeedKeyDown(engine::input::Key::Back);
        return Progress::Going;
    }
    input.FeedKeyUp(engine::input::Key::Back);
    return Progress::LastFrame;
}

ScriptRunner::Progress ScriptRunner::StepExpect(const Action& action) {
    const engine::SceneObject* object = FindObject(runtime_.Scenes(), action.target);
    // A missing object fails even when "inactive" is expected.
    if (object == nullptr) {
        Fail(action, fmt::format("no object at \"{}\"", action.target.text));
    } else if (object->ActiveInHierarchy() != action.expectActive) {
        // The states differ here, so the actual one is the opposite of the expected one.
        Fail(action, fmt::format("\"{}\" is {}", action.target.text,
                                 action.expectActive ? "inactive" : "active"));
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::StepExpectText(const Action& action) {
    const engine::SceneObject* object = FindObject(runtime_.Scenes(), action.target);
    const auto* text = object != nullptr ? object->GetComponent<engine::ui::Text>() : nullptr;
    // text is null for a missing object too, so the object is tested first to tell the two
    // failures apart.
    if (object == nullptr) {
        Fail(action, fmt::format("no object at \"{}\"", action.target.text));
    } else if (text == nullptr) {
        Fail(action, fmt::format("\"{}\" has no text", action.target.text));
    } else if (text->GetText() != action.expectedText) {
        Fail(action, fmt::format("\"{}\" shows \"{}\"", action.target.text, text->GetText()));
    }
    return Progress::Done;
}

ScriptRunner::Progress ScriptRunner::StepScreenshot(const Action& action) {
    if (render_ == nullptr || render_->Headless()) {
        runtime_.Log().Log(fmt::format("script line {}: no window, screenshot \"{}\" skipped",
                                       action.line, action.file.string()));
        // Done rather than LastFrame: a skipped screenshot uses no frame, and the next action
        // starts in the same call.
        return Progress::Done;
    }
    render_->RequestScreenshot(action.file, action.kind == ActionKind::WindowScreenshot
                                                ? engine::render::ScreenshotArea::Window
                                                : engine::render::ScreenshotArea::Frame);
    // Lets the requested frame run before the next action, so a quit on the following line does
    // not come ahead of it.
    return Progress::LastFrame;
}

// On failure point is left unchanged and the run is already finished, so callers only have to
// return.
bool ScriptRunner::Locate(const Action& action, const ObjectPath& path, glm::vec2& point) {
    const engine::SceneObject* object = FindObject(runtime_.Scenes(), path);
    if (object == nullptr) {
        Fail(action, fmt::format("no object at \"{}\"", path.text));
        return false;
    }
    const ScreenPoint screen = ScreenPointOf(runtime_, *object);
    if (!screen.found) {
        Fail(action, screen.error);
        return false;
    }
    point = screen.position;
    return true;
}

void ScriptRunner::Fail(const Action& action, const std::string& what) {
    // The line's text is stored unescaped, and what may quote text from the scene, so the whole
    // message is escaped here.
    Finish(kFailureExitCode, EscapeControlBytes(fmt::format("script line {}: {} (in: {})",
                                                            action.line, what, action.text)));
}

void ScriptRunner::Finish(int exitCode, std::string message) {
    finished_ = true;
    exitCode_ = exitCode;
    message_ = std::move(message);
}

}  // namespace script

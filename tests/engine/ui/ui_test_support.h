/*
 * Builds small UI scenes for tests and records the pointer events they cause. A test makes a
 * canvas with a raycaster, hangs rectangles or images under it, and feeds presses, moves and
 * releases to the runtime's input service; the fixture's Step then runs a frame on what was fed. A
 * RecordingReceiver put on an object notes the events it is handed in a journal the test owns, so
 * one journal shared by several receivers also shows the order between them.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace testing_support {

// A screen-space canvas over the default 1080 x 1920 screen, and helpers that place rectangles
// by their lower-left corner in canvas units (screen pixels at scale 1) and drive the pointer.
class UiFixture : public RuntimeFixture {
protected:
    // Without a parent the canvas becomes a root object of the runtime; with one it is nested
    // under that object.
    engine::SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0,
                                    engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object =
            parent != nullptr ? parent->CreateChild(name) : Rt().CreateObject(name);
        object.ReplaceTransform<engine::ui::RectTransform>();
        auto& canvas = object.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        object.AddComponent<engine::ui::GraphicRaycaster>();
        return object;
    }

    // A rectangle anchored at its parent's lower-left corner.
    engine::ui::RectTransform& MakeRect(engine::SceneObject& parent, const std::string& name,
                                        glm::vec2 lowerLeft, glm::vec2 size) {
        engine::SceneObject& object = parent.CreateChild(name);
        auto& rect = object.ReplaceTransform<engine::ui::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        // Both anchors sit on the same point, so the size delta is the whole size, and the zero
        // pivot makes the anchored position the lower-left corner.
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(lowerLeft);
        return rect;
    }

    engine::ui::Image& MakeImage(engine::SceneObject& parent, const std::string& name,
                                 glm::vec2 lowerLeft, glm::vec2 size) {
        return MakeRect(parent, name, lowerLeft, size).Owner().AddComponent<engine::ui::Image>();
    }

    engine::input::Input& Pointer() { return Rt().Service<engine::input::Input>(); }

    // Press and release are both fed before the single Step, so one frame has to handle the pair.
    void Tap(glm::vec2 at) {
        Pointer().FeedPointerDown(at);
        Pointer().FeedPointerUp(at);
        Step();
    }

    // Press at `from`, move in `steps` frames to `to`, release there.
    void DragPointer(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Pointer().FeedPointerDown(from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            // Counting from 1 makes the last move land on `to`: from x = 0 to 100 in 4 steps gives
            // 25, 50, 75, 100. The cast keeps the division from truncating to 0. With the press
            // and release frames, a drag takes steps + 2 frames.
            Pointer().FeedPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        Pointer().FeedPointerUp(to);
        Step();
    }
};

// Writes "label:kind" for each pointer event it takes.
class RecordingReceiver : public engine::Behaviour, public engine::ui::PointerEventReceiver {
public:
    RecordingReceiver(std::vector<std::string>& journal, std::string label,
                      std::vector<engine::ui::PointerEventKind> kinds)
        : journal_(&journal), label_(std::move(label)), kinds_(std::move(kinds)) {}

    // An empty list of kinds refuses everything.
    bool Receives(engine::ui::PointerEventKind kind) const override {
        return std::find(kinds_.begin(), kinds_.end(), kind) != kinds_.end();
    }
    void OnPointerEvent(engine::ui::PointerEventKind kind,
                        const engine::ui::PointerEventData& data) override {
        // Indexed by the enum's numeric value, so the names must stay in the order of
        // PointerEventKind, and a new kind needs its name here.
        static constexpr const char* kNames[] = {"down", "up",   "click",     "begin",  "drag",
                                                 "end",  "drop", "potential", "scroll", "exit"};
        journal_->push_back(label_ + ":" + kNames[static_cast<int>(kind)]);
        last = data;
    }

    // Data of the latest event only; the journal keeps the history.
    engine::ui::PointerEventData last;

private:
    // Not owned: the journal must outlive the receiver.
    std::vector<std::string>* journal_;
    std::string label_;
    std::vector<engine::ui::PointerEventKind> kinds_;
};

// Covers press, click, drag and drop; the kinds journaled as "potential", "scroll" and "exit" are
// not in it.
inline const std::vector<engine::ui::PointerEventKind> kAllPointerEvents = {
    engine::ui::PointerEventKind::Down,  engine::ui::PointerEventKind::Up,
    engine::ui::PointerEventKind::Click, engine::ui::PointerEventKind::BeginDrag,
    engine::ui::PointerEventKind::Drag,  engine::ui::PointerEventKind::EndDrag,
    engine::ui::PointerEventKind::Drop};

}  // namespace testing_support

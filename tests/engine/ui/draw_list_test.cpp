#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/behaviour.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::UiElement;

class DrawListTest : public testing_support::UiFixture {
protected:
    const UiElement* ElementOf(const engine::ui::UiDrawList& list,
                               const engine::SceneObject& object) {
        for (const UiElement& element : list.Elements()) {
            if (&element.graphic->Owner() == &object) {
                return &element;
            }
        }
        return nullptr;
    }
    engine::ui::UiSystem& Ui() { return Rt().Service<engine::ui::UiSystem>(); }
};

// The element's matrix is its transform's world matrix, so whatever moves an ancestor moves the
// element: a translation, a rotation and a scale of the grandparent, each seen by a point of the
// grandchild's rectangle.
TEST_F(DrawListTest, AGrandchildsElementFollowsItsMovingGrandparent) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform& parent = MakeRect(canvas, "Parent", {100, 100}, {400, 400});
    engine::ui::RectTransform& child = MakeRect(parent.Owner(), "Child", {10, 20}, {200, 200});
    engine::ui::Image& grandchild = MakeImage(child.Owner(), "Grandchild", {5, 5}, {50, 50});
    Step();

    // The grandchild's lower-left corner in screen pixels.
    auto corner = [&] {
        const UiElement* element = ElementOf(Ui().DrawList(), grandchild.Owner());
        EXPECT_NE(element, nullptr);
        if (element == nullptr) {
            return glm::vec2(0.0f);
        }
        return glm::vec2(element->localToWorld * glm::vec4(element->rect.min, 0.0f, 1.0f));
    };
    auto expectNear = [](glm::vec2 actual, glm::vec2 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    };
    expectNear(corner(), {115, 125}, "at rest");

    parent.SetAnchoredPosition({300, 200});
    expectNear(corner(), {315, 225}, "moved");

    parent.Owner().GetTransform().SetLocalRotation(
        glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    // The parent's pivot is its lower-left corner: (15, 25) from it turns to (-25, 15).
    expectNear(corner(), {275, 215}, "turned");

    parent.Owner().GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
    parent.Owner().GetTransform().SetLocalScale({2, 2, 1});
    expectNear(corner(), {330, 250}, "scaled");
}

// Ray casts and drawing share one list. Within a frame it is built once for the pointer events
// (every ray cast of the press, the release and later queries reuse it) and once after the
// layout for the drawing; outside a frame every call builds it, since anything may have changed.
TEST_F(DrawListTest, TheSharedListIsBuiltOncePerStretchOfAFrame) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeImage(canvas, "Button", {100, 100}, {200, 200});
    struct Asker : engine::Behaviour {
        int overUi = 0;
        void OnObjectUpdate() override {
            auto& events = OwningRuntime().Service<engine::ui::EventSystem>();
            overUi += events.IsPointerOverUi() ? 1 : 0;
            overUi += events.IsPointerOverUi() ? 1 : 0;
        }
    };
    Asker& asker = Rt().CreateObject("Asker").AddComponent<Asker>();
    auto& events = Rt().Service<engine::ui::EventSystem>();
    const auto builds = [&] { return Ui().DrawListBuilds(); };

    std::uint64_t before = builds();
    EXPECT_NE(events.Raycast({150, 150}), nullptr);
    EXPECT_NE(events.Raycast({150, 150}), nullptr);
    EXPECT_EQ(builds() - before, 2u) << "outside a frame";

    // Made between frames, hit in the next frame's pointer events.
    engine::ui::Image& late = MakeImage(canvas, "Late", {600, 600}, {100, 100});
    Pointer().FeedPointerDown({650, 650});
    before = builds();
    Step();
    EXPECT_EQ(events.PressedObject(), nullptr);  // an image takes no events...
    EXPECT_EQ(builds() - before, 1u);            // ...but was hit through the one build
    EXPECT_EQ(asker.overUi, 2);

    // After the layout, the drawing's stretch builds it once more, whoever asks.
    std::uint64_t drawn = 0;
    auto connection = Rt().Phases().Add(engine::FramePhase::Render, [&] {
        const std::uint64_t at = builds();
        EXPECT_NE(ElementOf(Ui().DrawList(), late.Owner()), nullptr);
        Ui().DrawList();
        drawn += builds() - at;
    });
    Pointer().FeedPointerUp({650, 650});
    before = builds();
    Step();
    EXPECT_EQ(drawn, 1u);
    EXPECT_EQ(builds() - before, 2u);
}

}  // namespace

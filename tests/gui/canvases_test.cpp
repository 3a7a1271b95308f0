/*
 * Checks StaticCanvas against a live runtime: its scaling, its single instance, its log output and
 * the way it blocks input, plus the naming rule of GuiFactory. Tests that need a canvas build one
 * through MakeCanvas and then step the runtime, since scaling, input blocking and destruction show
 * their results after a frame. StaticCanvas::Instance() is state shared by all canvases, so a live
 * canvas decides what happens to the next one made.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/scene_object.h"
#include "engine/input/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "gui/gui_factory.h"
#include "gui/static_canvas.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Gui::GuiFactory;
using Vessmark::Gui::StaticCanvas;

class CanvasesTest : public testing_support::RuntimeFixture {
protected:
    // The object stays inactive while it is assembled, so StaticCanvas first becomes active with
    // its canvas, group and optional scaler already beside it. Adding it to an active object would
    // let it start before that setup is complete.
    StaticCanvas& MakeCanvas(const char* name, bool withScaler = true) {
        engine::SceneObject& object = Rt().CreateObject(name);
        object.SetActive(false);
        object.ReplaceTransform<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>();
        if (withScaler) {
            object.AddComponent<engine::ui::CanvasScaler>();
        }
        object.AddComponent<engine::ui::CanvasGroup>();
        auto& canvas = object.AddComponent<StaticCanvas>();
        object.SetActive(true);
        return canvas;
    }
};

TEST_F(CanvasesTest, TheRootCanvasScalesToTheScreenWidthOver1080) {
    struct Case {
        int width;
        // Expected scale is width / 1080 whatever the height: 1440 gives about 1.333 and 720 about
        // 0.667.
        float factor;
    } cases[] = {{1440, 1440.0f / 1080.0f}, {1080, 1.0f}, {720, 720.0f / 1080.0f}};
    for (const Case& c : cases) {
        Rt().Service<engine::input::Screen>().SetSize(c.width, 1920);
        StaticCanvas& canvas = MakeCanvas("StaticCanvas");
        Step();
        EXPECT_FLOAT_EQ(canvas.Owner().GetComponent<engine::ui::CanvasScaler>()->ScaleFactor(),
                        c.factor)
            << c.width;
        // Removed at once, because a canvas left alive would make the next iteration's canvas the
        // second one, which destroys itself.
        Rt().DestroyImmediate(canvas.Owner());
    }
}

TEST_F(CanvasesTest, ASecondStaticCanvasDestroysItselfAndADestroyedOneMakesRoom) {
    StaticCanvas& first = MakeCanvas("First");
    StaticCanvas& second = MakeCanvas("Second");
    // `second` dangles once its object is destroyed, so the outcome is read through this Ref,
    // which turns false.
    const engine::Ref<engine::SceneObject> secondObject(second.Owner());
    Step();
    EXPECT_EQ(StaticCanvas::Instance(), &first);
    EXPECT_FALSE(secondObject);
    Rt().Destroy(first.Owner());
    Step();
    EXPECT_EQ(StaticCanvas::Instance(), nullptr);
    StaticCanvas& third = MakeCanvas("Third");
    EXPECT_EQ(StaticCanvas::Instance(), &third);
}

TEST_F(CanvasesTest, WithoutAScalerTheCanvasIsReportedAndStaysInItsScene) {
    StaticCanvas& canvas = MakeCanvas("StaticCanvas", false);
    // The error is already logged when MakeCanvas returns, before any frame has run.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "No CanvasScaler found"), 1);
    EXPECT_EQ(canvas.Owner().OwningScene(), &Rt().Scenes().Active());
    Step();
}

TEST_F(CanvasesTest, InputIsBlockedWhileABlockIsSetOrAScreenAnimatesItsOpening) {
    StaticCanvas& canvas = MakeCanvas("StaticCanvas");
    auto* group = canvas.Owner().GetComponent<engine::ui::CanvasGroup>();
    Step();
    canvas.SetInputBlock(true);
    Step();
    EXPECT_FALSE(group->Interactable());
    canvas.SetInputBlock(false);
    Step();
    EXPECT_TRUE(group->Interactable());

    engine::SceneObject& screen = canvas.Owner().CreateChild("Screen");
    auto& animator = screen.AddComponent<engine::anim::Animator>();
    engine::anim::AnimatorController controller;
    controller.states = {{"Open", {"open", 1.0f, false, nullptr}, 1.0f},
                         {"Close", {"close", 1.0f, false, nullptr}, 1.0f}};
    animator.SetController(controller);
    // The frame that sees the new child only collects its animators.
    Step(0.5f);
    // The child exists, but its animator is not yet looked at, so input stays open for this one
    // frame.
    EXPECT_TRUE(group->Interactable());
    Step(0.1f);
    EXPECT_FALSE(group->Interactable());
    // Five frames of 0.3 s add 1.5 s, more than the rest of the one-second clip. It does not loop,
    // so its normalized time rests at exactly 1.
    RunFrames(5, 0.3f);
    EXPECT_EQ(animator.CurrentStateInfo().normalizedTime, 1.0f);
    EXPECT_TRUE(group->Interactable());
}

TEST_F(CanvasesTest, TemplateNamesAreTheLastPartOfTheClassName) {
    EXPECT_EQ(GuiFactory::TemplateName("Vessmark.HyperCasualTemplate.Gui.GameScreen"),
              "GameScreen");
    EXPECT_EQ(GuiFactory::TemplateName("Modal"), "Modal");
    EXPECT_EQ(GuiFactory::TemplateName("Vessmark.Gui.Modal"), "Modal");
}

}  // namespace

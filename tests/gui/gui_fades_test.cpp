/*
 * Drives the GUI's fade-in and fade-out commands frame by frame and checks the fade layer's alpha,
 * its ray-cast blocking and whether the done callback runs. Each command takes a duration and a
 * callback, and even a zero-length fade-in reaches full alpha only in the next frame. The last
 * test covers toasts shown without their panel template.
 */
#include <gtest/gtest.h>

#include "tests/gui/gui_fixture.h"

namespace gui_tests {
namespace {

class GuiFadesTest : public GuiFixture {};

TEST_F(GuiFadesTest, FadesRunOnRealTimeWhileTheTimeScaleIsZero) {
    Rt().Clock().SetTimeScale(0.0f);
    gui->FadeIn.Execute({0.0f, nullptr});
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
    Step();
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f);
    // The fade layer lies above every controller.
    EXPECT_EQ(&fade->Owner(), &gui->Root()->Owner().Child(gui->Root()->Owner().ChildCount() - 1));
    bool done = false;
    gui->FadeOut.Execute({0.5f, [&] { done = true; }});
    // Twenty frames make 0.40 s of the 0.5 s fade; the six below bring it to 0.52 s.
    RunFrames(20, 0.02f);
    EXPECT_FALSE(done);
    EXPECT_GT(fade->Alpha(), 0.0f);
    RunFrames(6, 0.02f);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
}

TEST_F(GuiFadesTest, ANewFadeStopsTheOneInProgressWhoseDoneNeverRuns) {
    bool coverDone = false;
    gui->FadeIn.Execute({1.0f, [&] { coverDone = true; }});
    RunFrames(15, 0.02f);
    const float reached = fade->Alpha();
    EXPECT_GT(reached, 0.0f);
    EXPECT_LT(reached, 1.0f);
    bool uncoverDone = false;
    gui->FadeOut.Execute({1.0f, [&] { uncoverDone = true; }});
    // The new fade takes its own full second although it starts from a partly raised layer:
    // unfinished after 0.8 s, done by 1.1 s.
    RunFrames(40, 0.02f);
    EXPECT_FALSE(uncoverDone);
    EXPECT_GT(fade->Alpha(), 0.0f);
    RunFrames(15, 0.02f);
    EXPECT_TRUE(uncoverDone);
    EXPECT_FALSE(coverDone);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
}

TEST_F(GuiFadesTest, ACoverWhileFadesBlockStopsBlockingWhenTheUncoverEnds) {
    gui->IsFadeEffectBlocking.SetValue(true);
    // Cleared by hand so that the true below can only come from the fade-in, which blocks inside
    // the call, before any frame runs.
    fade->SetBlocksRaycasts(false);
    gui->FadeIn.Execute({0.0f, nullptr});
    EXPECT_TRUE(fade->BlocksRaycasts());
    gui->FadeOut.Execute({0.0f, nullptr});
    Step();
    EXPECT_FALSE(fade->BlocksRaycasts());
}

TEST_F(GuiFadesTest, WithoutAFadeLayerEachFadeIsReportedAndItsDoneNeverRuns) {
    staticCanvas->SetFadeCanvasGroup(nullptr);
    bool done = false;
    gui->FadeIn.Execute({0.0f, [&] { done = true; }});
    gui->FadeOut.Execute({0.0f, [&] { done = true; }});
    RunFrames(3);
    EXPECT_FALSE(done);
    // One error for each of the two commands.
    EXPECT_EQ(CountLogged(engine::LogType::Error, "No fade canvas group attached"), 2);
}

// Without a toast panel in the pool a toast does nothing beyond the factory's error line.
TEST_F(GuiFadesTest, AToastWithoutAPanelTemplateOnlyReportsTheMissingTemplate) {
    gui->ShowMessage("hello");
    gui->ShowAlert("hello");
    gui->ShowWarning("hello", 1.0f);
    gui->ShowConnection(true, "hello");
    EXPECT_EQ(CountLogged(engine::LogType::Error, "No such gui in GuiPool"), 4);
    EXPECT_TRUE(StackNames().empty());
    RunFrames(90);
}

}  // namespace
}  // namespace gui_tests

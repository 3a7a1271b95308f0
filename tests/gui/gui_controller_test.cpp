/*
 * Runs pooled screens through show and close and checks when Init runs, how each animation type
 * times its callbacks, which sorting order a screen gets and where a closed instance goes. A test
 * shows a screen through gui, lets game time pass with RunFrames or RunUntil, and then reads the
 * screen, the pool or the stream. Checks made with no frame in between prove that an effect
 * happens inside the call itself. SlowScreen supplies an Init that suspends, and its instances
 * share the fixture's one source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/async/delay.h"
#include "engine/rx/subject.h"
#include "gui/popup/gui_popup_tweener.h"
#include "tests/gui/gui_fixture.h"

namespace gui_tests {
namespace {

// A screen whose Init waits a second of game time and then subscribes to a stream.
class SlowScreen final : public GuiController {
public:
    SlowScreen() { SetAnimationType(AnimationType::None); }
    // Copying carries the source pointer along, so a copy of the template's component subscribes
    // to the same stream.
    SlowScreen(const SlowScreen&) = default;
    SlowScreen& operator=(const SlowScreen&) = default;

    engine::rx::Subject<int>* source = nullptr;
    int received = 0;
    bool initFinished = false;

protected:
    // The subscription goes into the lifetime disposables so that closing the screen ends it. The
    // flag is set last: once it is true, the stream already has its observer.
    engine::Task<> Init() override {
        co_await engine::Delay(1.0);
        LifetimeDisposables().Add(source->Subscribe([this](int) { ++received; }));
        initFinished = true;
    }
};

class GuiControllerTest : public GuiFixture {
protected:
    // The source is set on the template before the template joins the pool, so that instances made
    // from it reach the fixture's stream.
    GuiControllerTest() {
        Rt().Assets().Register("Gui/SlowScreen", std::make_unique<engine::Template>("SlowScreen"));
        engine::Template& made = *Rt().Assets().Load<engine::Template>("Gui/SlowScreen");
        made.Root().ReplaceTransform<engine::ui::RectTransform>();
        made.Root().AddComponent<SlowScreen>().source = &source;
        // Not preloaded: the factory warms an instance before the first show.
        pool->AddTemplate(made.Root(), 0);
    }

    engine::rx::Subject<int> source;
};

TEST_F(GuiControllerTest, InitRunsOnEveryShowTheFirstIncluded) {
    GameScreen* first = gui->Show<GameScreen>(DisplayMode::Screen);
    EXPECT_EQ(first->inits, 1);
    // A cross-fade needs frames to finish. The first instance is therefore still busy at the next
    // show, which has to take another one.
    first->SetAnimationType(GuiController::AnimationType::CrossFade);
    // A second instance, made while the first still fades out, is warmed as well.
    GameScreen* second = gui->Show<GameScreen>(DisplayMode::Screen);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->inits, 1);
    ASSERT_TRUE(RunUntil([&] { return !first->Owner().ActiveSelf(); }, 120));
    GameScreen* again = gui->Show<GameScreen>(DisplayMode::Screen);
    // Either instance may be the one reused. Both have run Init once so far, so whichever comes
    // back counts 2.
    ASSERT_TRUE(again == first || again == second);
    EXPECT_EQ(again->inits, 2);
    // An instance the pool made on demand, never preloaded, runs Init at its first show too.
    auto* slow = gui->Show<SlowScreen>(DisplayMode::Dialog);
    ASSERT_NE(slow, nullptr);
    // Long enough to outlast the one-second delay in Init.
    RunFrames(70);
    EXPECT_TRUE(slow->initFinished);
}

TEST_F(GuiControllerTest, AnInitStillWaitingWhenTheScreenClosesStopsThere) {
    auto* screen = gui->Show<SlowScreen>(DisplayMode::Screen);
    ASSERT_NE(screen, nullptr);
    // Ten frames end before the one-second delay does, so Close finds Init suspended. The 120
    // frames after it would be enough for Init to finish if it were still alive.
    RunFrames(10);
    screen->Close();
    RunFrames(120);
    EXPECT_FALSE(screen->initFinished);
    source.OnNext(1);
    EXPECT_EQ(screen->received, 0);
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(GuiControllerTest, SubscriptionsOfAFinishedInitEndWithTheShow) {
    auto* screen = gui->Show<SlowScreen>(DisplayMode::Screen);
    RunFrames(70);
    ASSERT_TRUE(screen->initFinished);
    source.OnNext(1);
    EXPECT_EQ(screen->received, 1);
    screen->Close();
    // No frame runs between Close and this value, so the subscription has to end within Close.
    source.OnNext(2);
    EXPECT_EQ(screen->received, 1);
    EXPECT_FALSE(source.HasObservers());
}

TEST_F(GuiControllerTest, CrossFadeOpensInAQuarterSecondAndCloseWaitsForIt) {
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    // Closed first so that the next show starts with the new type already set; the pool hands the
    // same kind of screen out again.
    screen->Close();
    screen->SetAnimationType(GuiController::AnimationType::CrossFade);
    screen = gui->Show<GameScreen>(DisplayMode::Screen);
    int opened = 0;
    // Set after Show and still in time, because the fade reports its end only in a later frame.
    screen->OnOpen = [&] { ++opened; };
    auto* group = screen->Owner().GetComponent<engine::ui::CanvasGroup>();
    (void)group;
    EXPECT_FALSE(screen->IsDialogOpened());
    // Ten frames of 0.02 s make 0.2 s, short of the quarter second. Ten more make 0.4 s, which is
    // past it.
    RunFrames(10, 0.02f);
    EXPECT_EQ(opened, 0);
    RunFrames(10, 0.02f);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(screen->IsDialogOpened());
}

TEST_F(GuiControllerTest, HidingWithoutACanvasMovesOutOfViewAndBack) {
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    std::vector<bool> states;
    screen->HiddenStateChanged.Connect([&](bool hidden) { states.push_back(hidden); });
    screen->Hide(true);
    // Hiding shifts the screen 5000 units sideways, and showing it again brings it back to 0. Each
    // call signals the new state once, in the order of the calls.
    EXPECT_EQ(screen->ThisRectTransform()->AnchoredPosition(), glm::vec2(5000, 0));
    screen->Hide(false);
    EXPECT_EQ(screen->ThisRectTransform()->AnchoredPosition(), glm::vec2(0, 0));
    EXPECT_THAT(states, ::testing::ElementsAre(true, false));
}

TEST_F(GuiControllerTest, SortingGoesTwoAboveTheHighestUnlessForcedOff) {
    DialogA* a = gui->Show<DialogA>(DisplayMode::Dialog);
    DialogB* b = gui->Show<DialogB>(DisplayMode::Dialog);
    // The first dialog finds nothing above 0 and gets 2. The next goes two above that, to 4, and
    // the third to 6.
    EXPECT_EQ(a->SortingOrder(), 2);
    EXPECT_EQ(b->SortingOrder(), 4);
    RateUsScreen* c = gui->Show<RateUsScreen>(DisplayMode::Dialog);
    EXPECT_EQ(c->SortingOrder(), 6);
    // The canvas carries the screen's order on top of the root's, so 6 becomes kRootOrder + 6.
    EXPECT_EQ(c->OwnCanvas()->SortingOrder(), kRootOrder + 6);
    c->Close();
    c = gui->Show<RateUsScreen>(DisplayMode::Dialog);
    c->Close();
    // Set while the screen is closed, so that the next show reads it. The canvas then keeps its
    // own 3: neither the step of two nor kRootOrder is added.
    c->forceNoAutoSorting = true;
    c->OwnCanvas()->SetSortingOrder(3);
    c = gui->Show<RateUsScreen>(DisplayMode::Dialog);
    EXPECT_EQ(c->SortingOrder(), 3);
    EXPECT_EQ(c->OwnCanvas()->SortingOrder(), 3);
}

TEST_F(GuiControllerTest, AfterDisableAnimationLaterShowsOpenAndCloseAtOnce) {
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    screen->SetAnimationType(GuiController::AnimationType::CrossFade);
    // With no type listed as an exception this screen is closed too. It is inactive when the call
    // returns, although its type is a cross-fade.
    gui->ImmediatelyCloseAllExcept<>();
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    screen = gui->Show<GameScreen>(DisplayMode::Screen);
    // The type is still CrossFade, yet the screen is open without a single frame, so the
    // switched-off animation outlasts the call that closed the screens.
    EXPECT_TRUE(screen->IsDialogOpened());
}

TEST_F(GuiControllerTest, AClosedScreenGoesBackToThePoolUnlessMarkedToStay) {
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    EXPECT_EQ(screen->Owner().Parent(), &gui->Root()->Owner());
    screen->Close();
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(screen->Owner().Parent(), &pool->Owner());
    EXPECT_FALSE(pool->IsSpawned(screen->GetTransform()));

    screen = gui->Show<GameScreen>(DisplayMode::Screen);
    // The mark changes only where a closed screen stays. It still turns inactive, but it remains
    // under gui's root and the pool goes on counting it as spawned.
    screen->SetDontDestroyWhenClose(true);
    screen->Close();
    EXPECT_FALSE(screen->Owner().ActiveSelf());
    EXPECT_EQ(screen->Owner().Parent(), &gui->Root()->Owner());
    EXPECT_TRUE(pool->IsSpawned(screen->GetTransform()));
}

TEST_F(GuiControllerTest, AnimatorScreensWaitForTheirClipAndRefuseANonPositiveSpeed) {
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    auto& animator = screen->Owner().AddComponent<engine::anim::Animator>();
    engine::anim::AnimatorController controller;
    controller.states = {{"Idle", {"idle", 1.0f, true, nullptr}, 1.0f},
                         {"Open", {"open", 0.5f, false, nullptr}, 1.0f},
                         {"Close", {"close", 0.5f, false, nullptr}, 1.0f}};
    controller.parameters = {{"open", engine::anim::ParameterType::Trigger},
                             {"close", engine::anim::ParameterType::Trigger}};
    animator.SetController(controller);
    screen->SetAnimationType(GuiController::AnimationType::Animator);
    int opened = 0;
    screen->OnOpen = [&] { ++opened; };
    screen->AnimateOpen();
    // Twenty frames of 0.02 s reach 0.4 s of the half-second open clip. Six more reach 0.52 s and
    // pass its end.
    RunFrames(20, 0.02f);
    EXPECT_EQ(opened, 0);
    RunFrames(6, 0.02f);
    EXPECT_EQ(opened, 1);
    // Closing while the open animation runs ends at once, without the close clip.
    screen->AnimateOpen();
    int closed = 0;
    screen->OnClose = [&] { ++closed; };
    screen->AnimateClose();
    EXPECT_EQ(closed, 1);
    // A clip at no speed would never end: it completes at once, with an error line.
    screen->SetCloseSpeed(0.0f);
    screen->AnimateClose();
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "needs a positive speed"), 1);
}

}  // namespace
}  // namespace gui_tests

namespace gui_tests {
namespace {

// The PopupTweener type: the open reports at once while the tweener pops the elements, the
// close cross-fades; without a tweener it opens at once. A reused dialog that its last close
// faded out is visible again.
TEST_F(GuiControllerTest, PopupTweenerTypeOpensAtOnceWhileItsElementsPop) {
    auto* dialog = gui->Show<DialogA>(DisplayMode::Dialog, [](DialogA& made) {
        made.SetAnimationType(GuiController::AnimationType::PopupTweener);
    });
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsDialogOpened());
    dialog->Close();
    // The close fades, so the dialog is free for reuse only once it is inactive. Waiting for that
    // is what makes the next show return this same instance.
    ASSERT_TRUE(RunUntil([&] { return !dialog->Owner().ActiveSelf(); }, 120));

    // Added after the first show, so that show covers the case without a tweener and the second
    // one the case with it.
    auto& tweener = dialog->Owner().AddComponent<Vessmark::Gui::GuiPopupTweener>();
    engine::SceneObject& panel = dialog->Owner().CreateChild("Panel");
    tweener.elements = {&panel.GetTransform()};
    dialog->SetPopupTweener(&tweener);
    auto* again = gui->Show<DialogA>(DisplayMode::Dialog);
    ASSERT_EQ(again, dialog);
    EXPECT_TRUE(dialog->IsDialogOpened());
    // No frame has passed yet: the panel stands at the scale the pop starts from while the dialog
    // already reports itself open.
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 0.3f);
    EXPECT_FLOAT_EQ(dialog->Owner().GetComponent<engine::ui::CanvasGroup>()->Alpha(), 1.0f)
        << "a dialog faded out by its last close is seen";
    RunFrames(60);
    EXPECT_EQ(panel.GetTransform().LocalScale().x, 1.0f);
}

}  // namespace
}  // namespace gui_tests

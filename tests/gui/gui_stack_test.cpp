/*
 * Shows and closes controllers through the GUI manager and checks the stack's order, the events
 * raised, the sorting orders and the blocker beneath a dialog. The fixture journals two of the
 * manager's signals as short strings, so a test clears the journal after its setup and then
 * compares the exact sequence. A screen goes beneath a persistent panel whichever of them was
 * shown first, and dialogs shown after them lie on top. A controller with a close animation can
 * leave the stack before its closing is reported, which is why some tests run frames before they
 * look.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/routines/coroutine_manager.h"
#include "gui/back_button_listener.h"
#include "tests/gui/gui_fixture.h"

namespace gui_tests {
namespace {

using ::testing::ElementsAre;

// Both signals write to one journal, so a test can check the order between a change of the top and
// a controller being shown or closed.
class GuiStackTest : public GuiFixture {
protected:
    GuiStackTest() {
        // The base fixture's constructor has already run here, so the manager exists before the
        // first Show and no event is missed.
        gui->TopChanged.Connect(
            [this](GuiControllerBase* top) { events.push_back("top " + Name(top)); });
        gui->OnGuiStackChanged.Connect([this](GuiControllerBase& c, bool shown) {
            events.push_back((shown ? "shown " : "closed ") + Name(&c));
        });
    }

    // Names the dynamic class, not the static type of the pointer. A null top, as when no
    // controller is left to report, becomes "none"; applying typeid to a dereferenced null pointer
    // would throw.
    static std::string Name(GuiControllerBase* c) {
        return c == nullptr ? "none" : std::string(engine::NamesOf(typeid(*c)).shortName);
    }

    // Entries read "top X", "shown X" or "closed X", in the order the signals fired.
    std::vector<std::string> events;
};

TEST_F(GuiStackTest, AScreenGoesBeneathThePersistentPanelWithoutTopChanged) {
    TopPanel* panel = gui->Show<TopPanel>(DisplayMode::Persistent);
    events.clear();
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    ASSERT_NE(screen, nullptr);
    EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel"));
    EXPECT_THAT(events, ElementsAre("shown GameScreen"));
    // The screen was shown last, yet its object sits directly before the panel's among the
    // siblings, so the panel is drawn over it. The top stays the same, hence no "top" entry in the
    // journal.
    EXPECT_EQ(screen->Owner().SiblingIndex() + 1, panel->Owner().SiblingIndex());
    EXPECT_EQ(gui->GetStackLast(), panel);
}

TEST_F(GuiStackTest, ANewScreenClosesTheOldOneAtOnceAndReportsItWhenItsCloseEnds) {
    gui->Show<TopPanel>(DisplayMode::Persistent);
    GameScreen* old = gui->Show<GameScreen>(DisplayMode::Screen);
    // The close animation keeps the old screen's object active after it has left the stack, so
    // that leaving the stack and being reported closed can be told apart.
    old->SetAnimationType(GuiController::AnimationType::CrossFade);
    events.clear();
    gui->Show<GameEndScreen>(DisplayMode::Screen);
    EXPECT_THAT(StackNames(), ElementsAre("GameEndScreen", "TopPanel"));
    EXPECT_THAT(events, ElementsAre("shown GameEndScreen"));
    EXPECT_TRUE(old->Owner().ActiveSelf());
    // The wait is bounded at 120 frames, so a close that never ends fails the test here instead of
    // hanging it.
    ASSERT_TRUE(RunUntil([&] { return !old->Owner().ActiveSelf(); }, 120));
    EXPECT_THAT(events, ElementsAre("shown GameEndScreen", "top TopPanel", "closed GameScreen"));
    EXPECT_EQ(old->Owner().Parent(), &pool->Owner());
}

TEST_F(GuiStackTest, DialogHideScreenHidesTheScreenAndTheBackKeyBringsItBack) {
    gui->Show<TopPanel>(DisplayMode::Persistent);
    GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
    events.clear();
    RateUsScreen* dialog = gui->Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    EXPECT_TRUE(screen->IsHidden());
    // Hiding a screen moves it 5000 units aside and leaves it in the stack; the back key below
    // returns it to 0.
    EXPECT_EQ(screen->ThisRectTransform()->AnchoredPosition(), glm::vec2(5000, 0));
    EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel", "RateUsScreen"));
    EXPECT_THAT(events, ElementsAre("top RateUsScreen", "shown RateUsScreen"));
    // The blocker lies directly beneath the dialog, one sorting order below it.
    ASSERT_NE(gui->ModalObject(), nullptr);
    EXPECT_EQ(gui->ModalObject()->SiblingIndex() + 1, dialog->Owner().SiblingIndex());
    // The order counts dialogs, not stack entries: two controllers lie below, yet this first
    // dialog gets 2. A second one gets 4, as the DialogAddFront test shows, and the odd number
    // between them leaves room for the blocker.
    EXPECT_EQ(dialog->SortingOrder(), 2);
    EXPECT_EQ(dialog->OwnCanvas()->SortingOrder(), kRootOrder + 2);
    EXPECT_EQ(gui->ModalObject()->GetComponent<engine::ui::Canvas>()->SortingOrder(),
              kRootOrder + 1);
    EXPECT_EQ(gui->ModalObject()->GetComponent<Vessmark::Gui::Modal>()->Dialog(), dialog);

    events.clear();
    PressBack();
    EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel"));
    EXPECT_THAT(events, ElementsAre("top TopPanel", "closed RateUsScreen"));
    // The blocker goes away with the last dialog.
    EXPECT_EQ(gui->ModalObject(), nullptr);
    EXPECT_FALSE(screen->IsHidden());
    EXPECT_EQ(screen->ThisRectTransform()->AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(GuiStackTest, DialogAddFrontHidesTheDialogBelowAndClosingReShowsIt) {
    DialogA* a = gui->Show<DialogA>(DisplayMode::DialogAddFront);
    DialogB* b = gui->Show<DialogB>(DisplayMode::DialogAddFront);
    EXPECT_TRUE(a->IsHidden());
    // Unlike a screen, which is moved aside, a hidden dialog has its own canvas switched off.
    EXPECT_FALSE(a->OwnCanvas()->Enabled());
    EXPECT_EQ(b->SortingOrder(), 4);
    EXPECT_EQ(gui->ModalObject()->SiblingIndex() + 1, b->Owner().SiblingIndex());
    b->Close();
    EXPECT_FALSE(a->IsHidden());
    EXPECT_TRUE(a->OwnCanvas()->Enabled());
    // The blocker follows the topmost visible dialog: once B is gone it moves back beneath A and
    // names A as the dialog a click would close.
    EXPECT_EQ(gui->ModalObject()->SiblingIndex() + 1, a->Owner().SiblingIndex());
    EXPECT_EQ(gui->ModalObject()->GetComponent<Vessmark::Gui::Modal>()->Dialog(), a);
}

TEST_F(GuiStackTest, DialogLeavesOtherDialogsAndCloseOthersClosesThem) {
    DialogA* a = gui->Show<DialogA>(DisplayMode::Dialog);
    gui->Show<DialogB>(DisplayMode::Dialog);
    EXPECT_FALSE(a->IsHidden());
    EXPECT_THAT(StackNames(), ElementsAre("DialogA", "DialogB"));
    RateUsScreen* last = gui->Show<RateUsScreen>(DisplayMode::DialogCloseOthers);
    EXPECT_THAT(StackNames(), ElementsAre("RateUsScreen"));
    // With both earlier dialogs closed the numbering starts again at the first dialog's order, 2,
    // not at 6.
    EXPECT_EQ(last->OwnCanvas()->SortingOrder(), kRootOrder + 2);
    EXPECT_EQ(gui->ModalObject()->GetComponent<engine::ui::Canvas>()->SortingOrder(),
              kRootOrder + 1);
    // The lookup matches the exact mode: the remaining controller is a dialog, but it was shown as
    // DialogCloseOthers, so asking for Dialog finds nothing.
    EXPECT_EQ(gui->GetStackLast(DisplayMode::Dialog), nullptr);
    EXPECT_EQ(gui->GetStackLast(DisplayMode::DialogCloseOthers), last);
}

TEST_F(GuiStackTest, PersistentPanelsStayAndAreNeverHidden) {
    TopPanel* panel = gui->Show<TopPanel>(DisplayMode::Persistent);
    gui->Show<GameScreen>(DisplayMode::Screen);
    gui->Show<DialogA>(DisplayMode::DialogHideScreen);
    gui->Show<DialogB>(DisplayMode::DialogAddFront);
    EXPECT_FALSE(panel->IsHidden());
    EXPECT_FALSE(panel->InOwnCanvas());
    // Asking again returns the panel already in the stack, so there is still one instance
    // afterwards.
    EXPECT_EQ(gui->TryGetOrCreate<TopPanel>(DisplayMode::Persistent), panel);
    EXPECT_EQ(gui->GetAll<TopPanel>().size(), 1u);
}

TEST_F(GuiStackTest, CloseAllExceptKeepsTheListedClassesAndReportsAtOnce) {
    gui->Show<GameScreen>(DisplayMode::Screen);
    gui->Show<TopPanel>(DisplayMode::Persistent);
    gui->Show<RateUsScreen>(DisplayMode::DialogHideScreen);
    events.clear();
    // CheatsScreen is listed but not shown; an absent class in the list has no effect. The closes
    // are reported from the bottom of the stack upwards, then the new top once.
    gui->CloseAllExcept<CheatsScreen, TopPanel>();
    EXPECT_THAT(StackNames(), ElementsAre("TopPanel"));
    EXPECT_THAT(events, ElementsAre("closed GameScreen", "closed RateUsScreen", "top TopPanel"));
    EXPECT_EQ(gui->ModalObject(), nullptr);
    // Exact classes: a base class listed keeps nothing.
    gui->CloseAllExcept<TestScreen>();
    EXPECT_TRUE(StackNames().empty());
}

// The table above MGui's close operations, row by row: a screen, a panel and a dialog with a
// close animation each, then one operation, journalled until every animation has ended.
TEST_F(GuiStackTest, EachCloseOperationRaisesTheEventsOfItsRow) {
    struct Row {
        const char* operation;
        std::function<void(MGui&, DialogA&)> close;
        // The whole journal expected after the operation, in order; an empty list means that it
        // raises nothing.
        std::vector<std::string> events;
    };
    // A single Close reports the new top before the closing, while both CloseAllExcept forms
    // report the closings first and the top last. CloseAll raises neither signal, so listeners do
    // not hear of it.
    const std::vector<Row> rows{
        {"Close",
         [](MGui& g, DialogA& d) { g.Close(d, true); },
         {"top TopPanel", "closed DialogA"}},
        {"CloseAllDialogs",
         [](MGui& g, DialogA&) { g.CloseAllDialogs(); },
         {"top TopPanel", "closed DialogA"}},
        {"CloseAll", [](MGui& g, DialogA&) { g.CloseAll(); }, {}},
        {"CloseAllExcept",
         [](MGui& g, DialogA&) { g.CloseAllExcept<TopPanel>(); },
         {"closed GameScreen", "closed DialogA", "top TopPanel"}},
        {"ImmediatelyCloseAllExcept",
         [](MGui& g, DialogA&) { g.ImmediatelyCloseAllExcept<TopPanel>(); },
         {"closed GameScreen", "closed DialogA", "top TopPanel"}},
    };
    for (const Row& row : rows) {
        // An empty list of exceptions closes everything, including the panel that the previous row
        // kept, so each row starts from an empty stack.
        gui->ImmediatelyCloseAllExcept<>();
        RunFrames(5);
        // The braced list needs one common element type, hence the casts up to the base class; the
        // cast below goes back down to reach SetAnimationType.
        for (GuiControllerBase* shown :
             {static_cast<GuiControllerBase*>(gui->Show<GameScreen>(DisplayMode::Screen)),
              static_cast<GuiControllerBase*>(gui->Show<TopPanel>(DisplayMode::Persistent))}) {
            static_cast<GuiController*>(shown)->SetAnimationType(
                GuiController::AnimationType::CrossFade);
        }
        DialogA* dialog = gui->Show<DialogA>(DisplayMode::DialogAddFront);
        dialog->SetAnimationType(GuiController::AnimationType::CrossFade);
        // Lets everything started by the shows end before the journal is cleared, so that only the
        // close operation is recorded.
        RunFrames(120);
        events.clear();
        row.close(*gui, *dialog);
        RunFrames(120);
        EXPECT_EQ(events, row.events) << row.operation;
    }
}

TEST_F(GuiStackTest, TheBackKeyClosesOnlyTheTopmostDialogAndIgnoresScreens) {
    gui->Show<TopPanel>(DisplayMode::Persistent);
    gui->Show<GameScreen>(DisplayMode::Screen);
    // With no dialog open the key does nothing, although the stack is not empty.
    PressBack();
    EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel"));
    gui->Show<DialogA>(DisplayMode::Dialog);
    gui->Show<DialogB>(DisplayMode::Dialog);
    PressBack();
    EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel", "DialogA"));
    // DialogA is still open and would be closed by the next press; the flag alone keeps it.
    gui->GetBackButtonListener()->DisableProcessing = true;
    PressBack();
    EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel", "DialogA"));
}

TEST_F(GuiStackTest, BackKeyDisablingFollowsPriorities) {
    Vessmark::Gui::BackButtonListener& listener = *gui->GetBackButtonListener();
    gui->DisableBackButtonProcessing(true, 5);
    EXPECT_TRUE(listener.DisableProcessing);
    // A lower priority cannot lift a block set by a higher one: 3 is refused against 5, while 5
    // lifts it below.
    gui->DisableBackButtonProcessing(false, 3);
    EXPECT_TRUE(listener.DisableProcessing);
    gui->DisableBackButtonProcessing(false, 5);
    EXPECT_FALSE(listener.DisableProcessing);
    gui->DisableBackButtonProcessing(true, 5);
    // Called without a priority, the method also lifts a block of priority 5.
    gui->DisableBackButtonProcessing(false);
    EXPECT_FALSE(listener.DisableProcessing);
}

TEST_F(GuiStackTest, AClickOnTheBlockerClosesTheDialogUnlessItIsModal) {
    DialogA* dialog = gui->Show<DialogA>(DisplayMode::Dialog);
    auto* blocker = gui->ModalObject()->GetComponent<Vessmark::Gui::Modal>();
    dialog->IsModal = true;
    blocker->OnClicked();
    EXPECT_THAT(StackNames(), ElementsAre("DialogA"));
    // The dialog and its blocker are the same as before, so the flag is read at the time of the
    // click, not when the dialog is shown.
    dialog->IsModal = false;
    blocker->OnClicked();
    EXPECT_TRUE(StackNames().empty());
}

TEST_F(GuiStackTest, AMissingTemplateIsReportedAndShowsNothing) {
    gui->Show<TopPanel>(DisplayMode::Persistent);
    events.clear();
    EXPECT_EQ(gui->Show<NoTemplateScreen>(DisplayMode::Dialog), nullptr);
    EXPECT_EQ(gui->TryGetOrCreate<NoTemplateScreen>(DisplayMode::Screen), nullptr);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "No such gui in GuiPool: "), 2);
    EXPECT_THAT(StackNames(), ElementsAre("TopPanel"));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gui->ModalObject(), nullptr);
}

// Before the fix a missing template closed or hid the screen first.
TEST_F(GuiStackTest, AMissingTemplateLeavesTheStackAndItsEventsUntouchedInEveryMode) {
    // Each of the first four modes acts on controllers already there when it succeeds: Screen
    // closes the screen, DialogHideScreen hides it, DialogCloseOthers closes DialogA and
    // DialogAddFront hides it. The template must therefore be found before any of that begins.
    for (DisplayMode mode :
         {DisplayMode::Screen, DisplayMode::DialogHideScreen, DisplayMode::DialogCloseOthers,
          DisplayMode::DialogAddFront, DisplayMode::Dialog, DisplayMode::Persistent}) {
        SCOPED_TRACE(Vessmark::Gui::NameOf(mode));
        // CheatsScreen is not shown here, so this empties the stack left by the previous mode.
        gui->CloseAllExcept<CheatsScreen>();
        RunFrames(2);
        gui->Show<TopPanel>(DisplayMode::Persistent);
        GameScreen* screen = gui->Show<GameScreen>(DisplayMode::Screen);
        DialogA* dialog = gui->Show<DialogA>(DisplayMode::Dialog);
        events.clear();
        EXPECT_EQ(gui->Show<NoTemplateScreen>(mode), nullptr);
        EXPECT_THAT(StackNames(), ElementsAre("GameScreen", "TopPanel", "DialogA"));
        EXPECT_TRUE(events.empty());
        EXPECT_FALSE(screen->IsHidden());
        EXPECT_FALSE(dialog->IsHidden());
    }
}

// Closes another controller when its object is switched off, as a screen's clean-up may.
class ClosesOnDisable final : public engine::Behaviour {
public:
    MGui* gui = nullptr;
    engine::Ref<GuiControllerBase> other;

protected:
    // Runs while its own object is being switched off, so the nested Close reaches the manager in
    // the middle of whatever operation closed that object.
    void OnObjectDisabled() override {
        if (other) {
            gui->Close(*other, false);
        }
    }
};

// Before the fix, an entry closed meanwhile was erased again (free(): invalid pointer).
TEST_F(GuiStackTest, ClosingAllSurvivesClosesMadeDuringIt) {
    gui->Show<GameScreen>(DisplayMode::Screen);
    gui->Show<TopPanel>(DisplayMode::Persistent);
    DialogA* a = gui->Show<DialogA>(DisplayMode::Dialog);
    DialogB* b = gui->Show<DialogB>(DisplayMode::Dialog);
    // Closes B from inside the report that A has closed, while CloseAllExcept is still at work.
    // The handler holds both pointers by reference, so it follows their reassignment below.
    const engine::ScopedConnection closesB =
        gui->OnGuiStackChanged.ConnectScoped([&](GuiControllerBase& closed, bool shown) {
            if (!shown && &closed == a) {
                gui->Close(*b, false);
            }
        });
    gui->CloseAllExcept<TopPanel>();
    EXPECT_THAT(StackNames(), ElementsAre("TopPanel"));

    a = gui->Show<DialogA>(DisplayMode::Dialog);
    b = gui->Show<DialogB>(DisplayMode::Dialog);
    ClosesOnDisable& closer = a->Owner().AddComponent<ClosesOnDisable>();
    closer.gui = gui;
    closer.other = b;
    // The predicate picks what to close, so TopPanel is left out. The dynamic_cast would also
    // spare classes derived from TopPanel, whereas CloseAllExcept compares exact classes.
    gui->CloseAll(
        [](const GuiControllerBase& c) { return dynamic_cast<const TopPanel*>(&c) == nullptr; });
    EXPECT_THAT(StackNames(), ElementsAre("TopPanel"));
}

TEST_F(GuiStackTest, TheHistoryKeepsTheTenNewestNamesNewestFirst) {
    EXPECT_EQ(gui->OpenedGui(), nullptr);
    EXPECT_EQ(gui->LastOpenedGui(), "");
    // Repeated names are not merged: twelve shows of two classes leave ten entries, DialogB in
    // front and nine times DialogA behind it.
    for (int i = 0; i < 11; ++i) {
        gui->Show<DialogA>(DisplayMode::Dialog);
    }
    gui->Show<DialogB>(DisplayMode::Dialog);
    ASSERT_NE(gui->OpenedGui(), nullptr);
    EXPECT_EQ(gui->OpenedGui()->size(), 10u);
    EXPECT_EQ(gui->LastOpenedGui(), "DialogB");
    EXPECT_EQ(gui->OpenedGui()->back(), "DialogA");
}

TEST_F(GuiStackTest, ClosingWhatIsNotInTheStackChangesNothing) {
    DialogA* dialog = gui->Show<DialogA>(DisplayMode::Dialog);
    dialog->Close();
    events.clear();
    // The dialog has already left the stack, so a second close raises neither signal again.
    gui->Close(*dialog, true);
    EXPECT_TRUE(events.empty());
}

TEST_F(GuiStackTest, TryGetCanWaitFrameByFrameForAControllerToBeShown) {
    // The waiting form of TryGet depends on the coroutine manager, so it is set up before the
    // first call.
    Vessmark::Common::CoroutineManager::Init();
    std::vector<GuiControllerBase*> found;
    gui->TryGet<DialogA>([&](DialogA& a) { found.push_back(&a); }, false);
    gui->TryGet<DialogA>([&](DialogA& a) { found.push_back(&a); }, true);
    RunFrames(3);
    EXPECT_TRUE(found.empty());
    DialogA* dialog = gui->Show<DialogA>(DisplayMode::Dialog);
    RunFrames(3);
    // One entry only: the call without waiting gave up when it found nothing, and the waiting one
    // called back once and then stopped, although frames went on.
    EXPECT_THAT(found, ElementsAre(dialog));
}

}  // namespace
}  // namespace gui_tests

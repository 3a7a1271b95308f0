#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_scaler.h"
#include "gameplay/grid/c_item.h"
#include "gameplay/tutorial/c_tutorial.h"
#include "gameplay/tutorial/s_tutorial.h"
#include "tests/gameplay/screens/game_screen_fixture.h"

namespace gameplay_test {
namespace {

using ::testing::ElementsAre;

// A fresh player's melee item stands in this cell.
constexpr int kStartCell = 2;

// The real game screen from its template with the tutorial system, its step set in MData. The
// level stays loaded, as the showing finds it before the round start clears the flag.
class STutorialTest : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        gridWorld->data->Money = 100.0f;
    }
    // The tutorial system is made after the stored step is set, as at start-up.
    void StartTutorial(int step, bool conditionCompleted = false) {
        gridWorld->data->Titorial = step;
        gridWorld->data->IsConditionCompleted = conditionCompleted;
        system = &Rt().CreateObject("STutorial").AddComponent<STutorial>();
        Step();
    }
    // Shows the screen and lets the step's display come.
    void ShowStep() {
        Show();
        tutorial = screen->Owner().GetComponentInChildren<CTutorial>(true);
        RunFrames(3);
    }
    // What the round start does right after showing the screen.
    void ClearLevelLoaded() {
        gridWorld->world->LevelLoaded = false;
        RunFrames(3);
    }
    std::vector<bool> ButtonsShown() const {
        return {Shown("BuyMelee"), Shown("BuyRange"), Shown("Fight")};
    }
    bool BuyFingerShown() const { return Shown("Tutorial/BuyFingerPlace/BuyFinger"); }
    bool MergeFingerShown() const { return Shown("Tutorial/Fingers/MergeFinger"); }
    glm::vec2 BuyFingerAt() const { return tutorial->_buyFinger->AnchoredPosition(); }
    glm::vec2 MergeFingerAt() const { return tutorial->_mergeFinger->AnchoredPosition(); }
    // A cell's position in the screen's space, where the merge finger moves (the canvas scale
    // is 1, so the world's).
    glm::vec2 CellAt(int id) const { return glm::vec2(Cell(id).GetTransform().Position()); }
    // The cell the last purchase filled (other than `except`).
    int BoughtCell(int except) const {
        for (int id = 0; id < 15; ++id) {
            if (id != except && Cell(id).Level.Value() > 0) {
                return id;
            }
        }
        return -1;
    }
    // Lets the bought item's view come, and the merge finger slide for a few frames.
    void Buy(EBtnType type) {
        if (type == EBtnType::melee) {
            gridWorld->game->MeleeButtonClicked.Execute();
        } else {
            gridWorld->game->RangeButtonClicked.Execute();
        }
        RunFrames(3);
    }
    void DragCell(int from, int to) {
        Drag("Grid/Cell " + std::to_string(from), "Grid/Cell " + std::to_string(to));
        RunFrames(3);
    }
    // Near a cell: the merge finger has slid for a few frames since it was placed there.
    bool NearCell(int id) const { return glm::distance(MergeFingerAt(), CellAt(id)) < 120.0f; }

    STutorial* system = nullptr;
    CTutorial* tutorial = nullptr;
};

TEST_F(STutorialTest, EachStepShowsOnlyItsButtonWithTheFingerOnIt) {
    struct Case {
        int step;
        bool conditionCompleted;
        std::vector<bool> shown;
        bool finger;
    };
    const Case cases[] = {
        {0, false, {false, false, true}, true}, {1, false, {false, true, false}, true},
        {2, false, {true, false, false}, true}, {0, true, {false, false, true}, true},
        {2, true, {false, false, true}, true},  {3, false, {true, true, true}, false},
        {3, true, {true, true, true}, false},
    };
    StartTutorial(0);
    for (const Case& c : cases) {
        gridWorld->data->Titorial = c.step;
        gridWorld->data->IsConditionCompleted = c.conditionCompleted;
        ShowStep();
        EXPECT_EQ(ButtonsShown(), c.shown) << c.step << " " << c.conditionCompleted;
        EXPECT_EQ(BuyFingerShown(), c.finger) << c.step << " " << c.conditionCompleted;
        EXPECT_FALSE(MergeFingerShown());
        // What the Fight button does before a round can end.
        gridWorld->game->FightButtonClicked.Execute();
        EXPECT_FALSE(BuyFingerShown());
        Close();
    }
}

// The step's display comes 0.01 s after the level-loaded handler: the round start's clearing of
// the flag, which shows every button, comes before it.
TEST_F(STutorialTest, TheStepDisplayComesAfterTheRoundStartShowedEveryButton) {
    StartTutorial(1);
    Show();
    tutorial = screen->Owner().GetComponentInChildren<CTutorial>(true);
    gridWorld->world->LevelLoaded = false;
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, true, true));
    RunFrames(3);
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, true, false));
    // A purchase: Fight only, the finger on it.
    const glm::vec2 onRange = BuyFingerAt();
    Buy(EBtnType::range);
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
    EXPECT_TRUE(BuyFingerShown());
    EXPECT_NE(BuyFingerAt(), onRange);
    // Fight marks the step's condition and hides the finger.
    TapOn("Fight");
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, false));
    EXPECT_FALSE(BuyFingerShown());
    EXPECT_TRUE(gridWorld->data->IsConditionCompleted.Value());
    EXPECT_EQ(gridWorld->data->Titorial.Value(), 1);
}

TEST_F(STutorialTest, TheBuyFingerSitsRightOfItsButtonAtEveryCanvasScale) {
    StartTutorial(0);
    struct Case {
        float scale;
        glm::vec2 expected;
    };
    // The Fight button's lower-left corner is at (390, 90) on the canvas; the finger sits 90
    // screen pixels to its right, which are 45 canvas units at scale 2.
    for (const Case& c : {Case{1.0f, {480.0f, 90.0f}}, Case{2.0f, {435.0f, 90.0f}}}) {
        auto* scaler =
            gridWorld->guiRoot.staticCanvas->Owner().GetComponent<engine::ui::CanvasScaler>();
        scaler->SetMode(engine::ui::CanvasScaler::Mode::ConstantPixelSize);
        scaler->SetScaleFactor(c.scale);
        RunFrames(2);
        ShowStep();
        EXPECT_TRUE(BuyFingerShown());
        EXPECT_NEAR(BuyFingerAt().x, c.expected.x, 0.01f) << c.scale;
        EXPECT_NEAR(BuyFingerAt().y, c.expected.y, 0.01f) << c.scale;
        Close();
    }
}

TEST_F(STutorialTest, InTheThirdStepTheMergeFingerShowsThePurchaseTheMoveAndTheMerge) {
    StartTutorial(2);
    ShowStep();
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, false, false));
    Buy(EBtnType::melee);
    const int bought = BoughtCell(kStartCell);
    ASSERT_GE(bought, 0);
    EXPECT_FALSE(BuyFingerShown());
    EXPECT_TRUE(MergeFingerShown());
    EXPECT_TRUE(NearCell(bought)) << "it starts from the bought item";
    RunFrames(20);
    const glm::vec2 sliding = MergeFingerAt();
    EXPECT_LT(glm::distance(sliding, CellAt(kStartCell)),
              glm::distance(CellAt(bought), CellAt(kStartCell)))
        << "and slides towards the start item";
    // A move into an empty cell starts it again from there.
    const int empty = bought == 14 ? 13 : 14;
    DragCell(bought, empty);
    EXPECT_TRUE(MergeFingerShown());
    EXPECT_TRUE(NearCell(empty));
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, false, false));
    // The merge: the finger goes, the buy finger points at Fight, and only Fight shows.
    DragCell(empty, kStartCell);
    ASSERT_EQ(Cell(kStartCell).Level.Value(), 2);
    EXPECT_FALSE(MergeFingerShown());
    EXPECT_TRUE(BuyFingerShown());
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[STutorial]"), 0);
}

// Each purchase before the first merge adds another merge subscription of the screen; all show
// the same, so Fight alone appears at the first merge and stays alone.
TEST_F(STutorialTest, SeveralPurchasesBeforeTheFirstMergeShowFightAloneAtThatMerge) {
    StartTutorial(2);
    ShowStep();
    Buy(EBtnType::melee);
    Buy(EBtnType::melee);
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, false, false));
    const int first = BoughtCell(kStartCell);
    DragCell(first, kStartCell);
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
}

TEST_F(STutorialTest, WithTheFingersContainerInactiveTheMergeFingerShowsButIsNotPlaced) {
    StartTutorial(2);
    ShowStep();
    tutorial->_fingersContainer->SetActive(false);
    const glm::vec2 before = MergeFingerAt();
    Buy(EBtnType::melee);
    EXPECT_TRUE(tutorial->_mergeFinger->Owner().ActiveSelf());
    RunFrames(20);
    EXPECT_EQ(MergeFingerAt(), before);
}

// Before the fix the first round's second display of the step left a second move subscription on
// the pooled grid: after the tutorial every move into an empty cell showed the merge finger.
TEST_F(STutorialTest, AfterTheTutorialAMoveShowsNoMergeFinger) {
    StartTutorial(2);
    ShowStep();
    ClearLevelLoaded();
    EXPECT_EQ(CountLogged(engine::LogType::Log, "[State3Condition]"), 2)
        << "the first round of a run displays the step twice";
    Buy(EBtnType::melee);
    DragCell(BoughtCell(kStartCell), kStartCell);
    ASSERT_FALSE(MergeFingerShown());
    TapOn("Fight");
    gridWorld->data->WinsInARow = 2;
    gridWorld->game->OnRoundFinished.Execute(true);
    EXPECT_EQ(gridWorld->data->Titorial.Value(), 3);
    EXPECT_FALSE(gridWorld->data->IsConditionCompleted.Value());
    Close();

    // From now on the level-loaded handler runs once a showing, as the tutorial registers: the
    // next level's loading and the round start's clearing of the flag run it no more.
    gridWorld->world->LevelLoaded = true;
    ShowStep();
    ClearLevelLoaded();
    EXPECT_EQ(CountLogged(engine::LogType::Log, "[_data.Titorial]</color></b> return"), 1);
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, true, true));
    DragCell(kStartCell, 9);
    ASSERT_EQ(Cell(9).Level.Value(), 2);
    EXPECT_FALSE(MergeFingerShown());
    EXPECT_FALSE(BuyFingerShown());
}

TEST_F(STutorialTest, AStoredStepOutsideTheStepsIsReportedAndCountsAsFinishedOrFirst) {
    StartTutorial(9);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "[STutorial] The stored tutorial step 9"), 1);
    ShowStep();
    EXPECT_THAT(ButtonsShown(), ElementsAre(true, true, true));
    EXPECT_FALSE(BuyFingerShown());
    Close();
    gridWorld->data->Titorial = -4;
    ShowStep();
    EXPECT_THAT(ButtonsShown(), ElementsAre(false, false, true));
}

TEST_F(STutorialTest, WithoutAnotherMeleeItemTheMergeFingerStaysOnTheBoughtItem) {
    StartTutorial(2);
    ShowStep();
    // The start item goes, so the purchase is the only melee item.
    Cell(kStartCell).Level = 0;
    Buy(EBtnType::melee);
    EXPECT_TRUE(MergeFingerShown());
    const glm::vec2 placed = MergeFingerAt();
    RunFrames(20);
    EXPECT_EQ(MergeFingerAt(), placed);
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[STutorial] No other melee item"), 1);
}

TEST_F(STutorialTest, ATutorialOutsideTheShownGameScreenShowsNoBuyFinger) {
    StartTutorial(0);
    engine::SceneObject& loose = Rt().CreateObject("Loose");
    loose.ReplaceTransform<engine::ui::RectTransform>();
    engine::SceneObject& place = loose.CreateChild("Place");
    place.ReplaceTransform<engine::ui::RectTransform>();
    engine::SceneObject& finger = place.CreateChild("Finger");
    auto& fingerRect = finger.ReplaceTransform<engine::ui::RectTransform>();
    finger.SetActive(false);
    CTutorial& lonely = loose.AddComponent<CTutorial>();
    lonely._buyFinger = &fingerRect;
    RunFrames(3);
    EXPECT_FALSE(finger.ActiveSelf());
    EXPECT_EQ(CountLogged(engine::LogType::Warning, "[STutorial] No game screen"), 1);
    EXPECT_THROW(system->GetBtnPos(EBtnType::all), std::out_of_range);
}

}  // namespace
}  // namespace gameplay_test

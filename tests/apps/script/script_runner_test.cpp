/*
 * Plays scripts against a running headless game and checks what reaches the scene, how the run
 * ends and how many frames it takes. Run parses a text and then alternates the runner's
 * BeforeFrame with one engine step until the runner is finished, so each frame sees the input set
 * just before it. Clicks, drags and drops go into one journal in the order they arrive. Tests that
 * play several scripts on fresh screens must clear the subscriptions and step once after
 * destroying a screen, and empty the journal if anything was written.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/script/script.h"
#include "apps/script/script_runner.h"
#include "engine/input/input.h"
#include "engine/rx/disposable.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "tests/apps/script/scaled_canvas_fixture.h"

namespace {

using engine::SceneObject;
using engine::ui::PointerEventKind;
using script::ScriptRunner;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Run steps by exactly this length, so script time converts to a whole number of frames: a wait of
// 1 second is 60 of them.
constexpr float kFrame = ScriptRunner::kHeadlessFrameSeconds;

// What is left of a run. The exit code starts at -1 so that a script that did not parse, and so
// never ran, cannot pass for one that ended with 0.
struct Outcome {
    int exitCode = -1;
    std::string message;
    int frames = 0;
};

// Counts the frames in which the back key went down.
class BackKeyCounter : public engine::Behaviour {
public:
    int downFrames = 0;

protected:
    void OnObjectUpdate() override {
        // Asked anew in each update, so a press reported as going down for two frames would count
        // twice.
        if (OwningRuntime().Service<engine::input::Input>().KeyDown(engine::input::Key::Back)) {
            ++downFrames;
        }
    }
};

// A screen-space canvas "Screen" with buttons that write "<name>:click" to the journal and a
// board whose "Item" can be dragged onto "SlotA" or "SlotB". In canvas units (pixels at scale 1):
//   Play (100,100)  Hidden (400,100), inactive  Covered (700,100), under "Cover"
//   Locked (100,300), not interactable           Close (400,300) hides "Panel"
//   Destroyer (700,300) destroys Play            Panel (100,1200)
//   Board: Item (100,600)  SlotA (400,600)  SlotB (700,600); each 200 x 100.
class ScriptRunnerTest : public testing_support::ScaledCanvasFixture {
protected:
    // Adds a 200 x 100 image that is a button and journals its clicks. The callback keeps its own
    // copy of the name, since it runs long after this call has returned, and the subscription is
    // held by the fixture.
    engine::ui::Button& MakeButton(SceneObject& parent, const std::string& name,
                                   glm::vec2 lowerLeft) {
        auto& button = MakeImage(parent, name, lowerLeft, {200, 100})
                           .Owner()
                           .AddComponent<engine::ui::Button>();
        subscriptions.push_back(button.OnClickAsObservable().Subscribe(
            [this, name](auto) { journal.push_back(name + ":click"); }));
        return button;
    }

    SceneObject& BuildScreen() {
        SceneObject& screen = MakeCanvas("Screen");
        SceneObject& play = MakeButton(screen, "Play", {100, 100}).Owner();
        SceneObject& hidden = MakeButton(screen, "Hidden", {400, 100}).Owner();
        MakeRect(hidden, "Label", {0, 0}, {200, 100});
        hidden.SetActive(false);
        MakeButton(screen, "Covered", {700, 100});
        // Added after Covered and spanning (650, 50) to (950, 250), it takes in the whole button,
        // whose centre is (800, 150). A touch there lands on the cover.
        MakeImage(screen, "Cover", {650, 50}, {300, 200});
        MakeButton(screen, "Locked", {100, 300}).SetInteractable(false);
        SceneObject& panel = MakeImage(screen, "Panel", {100, 1200}, {200, 100}).Owner();
        // A second subscription beside the journal's, so a click on Close both writes its entry
        // and hides the panel. It refers to the panel directly, so it must not outlive the screen.
        subscriptions.push_back(
            MakeButton(screen, "Close", {400, 300}).OnClickAsObservable().Subscribe([&panel](auto) {
                panel.SetActive(false);
            }));
        // Removes an object from inside a click, so that a later line of the same script names
        // something that was there when the run began.
        subscriptions.push_back(MakeButton(screen, "Destroyer", {700, 300})
                                    .OnClickAsObservable()
                                    .Subscribe([this, &play](auto) { Rt().Destroy(play); }));

        // The board fills the reference screen from (0, 0), so its children use the same
        // coordinates as the buttons. It has no image, and the buttons under it can still be
        // touched.
        SceneObject& board = MakeRect(screen, "Board", {0, 0}, {1080, 1920}).Owner();
        const std::vector<PointerEventKind> dragKinds = {
            PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag};
        SceneObject& item = MakeImage(board, "Item", {100, 600}, {200, 100}).Owner();
        // The item records only the drag events and the slots only the drop, which shows in the
        // journal both who received what and in which order.
        item.AddComponent<testing_support::RecordingReceiver>(journal, "Item", dragKinds);
        for (const auto& [name, x] : {std::pair{"SlotA", 400.0f}, std::pair{"SlotB", 700.0f}}) {
            SceneObject& slot = MakeImage(board, name, {x, 600}, {200, 100}).Owner();
            slot.AddComponent<testing_support::RecordingReceiver>(
                journal, name, std::vector<PointerEventKind>{PointerEventKind::Drop});
        }
        // One frame passes before a script plays, so the new objects are laid out when the first
        // line looks for them.
        Step();
        return screen;
    }

    // Parses and plays `text` at the headless frame length until the runner is through.
    Outcome Run(const std::string& text) {
        // A parse error is recorded as a test failure, and the default outcome is returned because
        // there is no script to play.
        script::ParsedScript parsed = script::ParseScriptText(text);
        EXPECT_TRUE(parsed.script.has_value()) << parsed.error;
        if (!parsed.script) {
            return {};
        }
        ScriptRunner runner(Rt(), std::move(*parsed.script));
        Outcome outcome;
        while (true) {
            // The runner goes first and is asked whether it is finished before the step. A script
            // that ends at once therefore counts 0 frames, and no frame is played after quit.
            runner.BeforeFrame();
            if (runner.Finished()) {
                break;
            }
            Step(kFrame);
            // Turns a script that never finishes into a failure instead of a hanging test.
            if (++outcome.frames > 100000) {
                ADD_FAILURE() << "the script never ended: " << text;
                break;
            }
        }
        outcome.exitCode = runner.ExitCode();
        outcome.message = runner.Message();
        return outcome;
    }

    std::vector<std::string> journal;
    // Members are destroyed in reverse order, so the subscriptions go before the journal that
    // their callbacks write to.
    std::vector<engine::rx::Disposable> subscriptions;
};

TEST_F(ScriptRunnerTest, ATapClicksAVisibleButtonOnce) {
    BuildScreen();
    const Outcome outcome = Run("tap Screen/Play\nquit\n");
    EXPECT_THAT(journal, ElementsAre("Play:click"));
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.message, "script line 2: quit");
    // Pressed in one frame, released in the next.
    EXPECT_EQ(outcome.frames, 2);
}

TEST_F(ScriptRunnerTest, ATapDoesWhatAFingerWouldOnButtonsAPlayerCannotPress) {
    BuildScreen();
    // The runner presses the screen at the object's centre and leaves the rest to the game. A tap
    // without effect is no failure, so a script that cares has to check the result with an expect
    // line.
    for (const char* path : {"Screen/Hidden", "Screen/Covered", "Screen/Locked"}) {
        const Outcome outcome = Run(std::string("tap ") + path);
        EXPECT_THAT(journal, IsEmpty()) << path;
        EXPECT_EQ(outcome.exitCode, 0) << path << ": " << outcome.message;
    }
}

TEST_F(ScriptRunnerTest, ADragDeliversTheDropToTheObjectItEndsOn) {
    BuildScreen();
    const Outcome outcome = Run("drag Screen/Board/Item Screen/Board/SlotB");
    // The drop reaches the slot before the dragged item gets its end event, and each move frame
    // gives exactly one drag event.
    std::vector<std::string> expected = {"Item:begin"};
    expected.insert(expected.end(), ScriptRunner::kDragMoveFrames, "Item:drag");
    expected.insert(expected.end(), {"SlotB:drop", "Item:end"});
    EXPECT_THAT(journal, ElementsAreArray(expected));
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // The press, the moves and the release each have a frame.
    EXPECT_EQ(outcome.frames, ScriptRunner::kDragMoveFrames + 2);
}

TEST_F(ScriptRunnerTest, ExpectChecksActivityInTheHierarchyAfterWhatCameBefore) {
    struct Case {
        const char* script;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"expect Screen/Play active", 0, ""},
        {"expect Screen/Hidden inactive", 0, ""},
        // Active itself, but under an inactive parent.
        {"expect Screen/Hidden/Label inactive", 0, ""},
        {"tap Screen/Close\nexpect Screen/Panel inactive", 0, ""},
        {"expect Screen/Play inactive", 1,
         "script line 1: \"Screen/Play\" is active (in: expect Screen/Play inactive)"},
        {"expect Screen/Hidden/Label active", 1,
         "script line 1: \"Screen/Hidden/Label\" is inactive (in: expect Screen/Hidden/Label "
         "active)"},
        {"expect Screen/Panel active\ntap Screen/Close\n\nexpect Screen/Panel active", 1,
         "script line 4: \"Screen/Panel\" is inactive (in: expect Screen/Panel active)"},
    };
    for (const Case& c : cases) {
        // Every case gets a new screen, because a tap on Close leaves the panel hidden.
        SceneObject& screen = BuildScreen();
        const Outcome outcome = Run(c.script);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.script;
        // A passing script has a message too, about ending without quit, so the empty strings in
        // the table are not compared.
        if (c.exitCode != 0) {
            EXPECT_EQ(outcome.message, c.message) << c.script;
        }
        // Paths find the first match, so the old screen must be gone before the next one of the
        // same name is built. The subscriptions are dropped with it because they refer to its
        // objects.
        Rt().Destroy(screen);
        subscriptions.clear();
        Step();
    }
}

TEST_F(ScriptRunnerTest, ExpectTextComparesWhatTheObjectsTextShows) {
    SceneObject& screen = BuildScreen();
    MakeRect(screen, "Price", {0, 0}, {200, 100})
        .Owner()
        .AddComponent<engine::ui::Text>()
        .SetText("Price 25");
    struct Case {
        const char* script;
        const char* message;
    };
    // The comparison is with the whole text: 25 does not match "Price 25". The expected text needs
    // quotes when it holds a space. An object without a text component fails with a message of its
    // own.
    const Case cases[] = {
        {"expect-text Screen/Price \"Price 25\"", ""},
        {"expect-text Screen/Price 25",
         "script line 1: \"Screen/Price\" shows \"Price 25\" (in: expect-text Screen/Price 25)"},
        {"expect-text Screen/Play 25",
         "script line 1: \"Screen/Play\" has no text (in: expect-text Screen/Play 25)"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.script);
        // An empty message marks a case that should pass.
        const bool passes = *c.message == '\0';
        EXPECT_EQ(outcome.exitCode, passes ? 0 : 1) << c.script;
        if (!passes) {
            EXPECT_EQ(outcome.message, c.message) << c.script;
        }
    }
    Rt().Destroy(screen);
}

TEST_F(ScriptRunnerTest, APathThatNamesNoObjectEndsTheRunAtItsLine) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"wait 0.1\n\n# a comment\ntap Screen/Plya\nquit",
         "script line 4: no object at \"Screen/Plya\" (in: tap Screen/Plya)"},
        {"drag Screen/Board/Item Screen/Board/SlotC",
         "script line 1: no object at \"Screen/Board/SlotC\" (in: drag Screen/Board/Item "
         "Screen/Board/SlotC)"},
        {"expect Nowhere inactive",
         "script line 1: no object at \"Nowhere\" (in: expect Nowhere inactive)"},
        // The first tap's click destroys the object the second one names.
        {"tap Screen/Destroyer\ntap Screen/Play",
         "script line 2: no object at \"Screen/Play\" (in: tap Screen/Play)"},
    };
    for (const Case& c : cases) {
        SceneObject& screen = BuildScreen();
        const Outcome outcome = Run(c.script);
        EXPECT_EQ(outcome.exitCode, ScriptRunner::kFailureExitCode) << c.script;
        EXPECT_EQ(outcome.message, c.message) << c.script;
        // Nothing of the failed line reached the game: no press, no drag.
        EXPECT_FALSE(Pointer().PointerPressed()) << c.script;
        // The click is allowed for the last case, whose first line succeeds. An entry from Item
        // would mean that a drag had begun.
        EXPECT_THAT(journal, ::testing::AnyOf(IsEmpty(), ElementsAre("Destroyer:click")))
            << c.script;
        journal.clear();
        Rt().Destroy(screen);
        subscriptions.clear();
        Step();
    }
}

TEST_F(ScriptRunnerTest, WaitLetsTheAskedGameTimePassEvenWhenTheGameIsPaused) {
    struct Case {
        double seconds;
        float timeScale;
    };
    // The last two cases still take 60 frames each, since a wait runs on unscaled time: a paused
    // game does not stall the script, and a fast one does not shorten it.
    const Case cases[] = {{0.0, 1.0f},  {kFrame, 1.0f}, {0.5, 1.0f}, {1.0, 1.0f},
                          {2.25, 1.0f}, {1.0, 0.0f},    {1.0, 3.0f}};
    for (const Case& c : cases) {
        Rt().Clock().SetTimeScale(c.timeScale);
        const double start = Rt().Clock().UnscaledTime();
        // The number is formatted with enough digits to read back as the same double, so a wait of
        // one frame is not changed on its way through the text.
        const Outcome outcome = Run(fmt::format("wait {}\nquit", c.seconds));
        const double waited = Rt().Clock().UnscaledTime() - start;
        EXPECT_EQ(outcome.exitCode, 0) << c.seconds;
        // The small allowance is for rounding in the summed frame times. Above, the wait may not
        // reach a full extra frame.
        EXPECT_GE(waited, c.seconds - 1e-6) << c.seconds;
        EXPECT_LT(waited, c.seconds + kFrame) << c.seconds;
        EXPECT_EQ(outcome.frames, static_cast<int>(std::lround(c.seconds / kFrame))) << c.seconds;
    }
}

TEST_F(ScriptRunnerTest, AWaitCountsFromWhereItStarts) {
    BuildScreen();
    const Outcome outcome = Run("tap Screen/Play\nwait 1\ntap Screen/Play");
    // Two frames for each tap and 60 for the wait make 64. A wait counted from the start of the
    // script would swallow the first tap's frames and give 62.
    EXPECT_EQ(outcome.frames, 2 + 60 + 2);
    EXPECT_THAT(journal, ElementsAre("Play:click", "Play:click"));
}

TEST_F(ScriptRunnerTest, TapsHitTheRightObjectWhateverTheScaleFactorAndScreenSize) {
    for (const testing_support::ScreenCase& c : testing_support::kScreenCases) {
        SceneObject& canvas = MakeScaledCanvas(c);
        // At factor 2, A covers the screen pixels where B's unscaled centre would be.
        MakeButton(canvas, "A", {100, 100});
        // B's centre is (500, 350) in canvas units and pixel (1000, 700) at factor 2. There A
        // covers (200, 200) to (600, 400), so a tap that forgot the scale would click A.
        MakeButton(canvas, "B", {400, 300});
        // The cast relies on a UI object's transform being a RectTransform. Pinning replaces the
        // position given to MakeButton.
        PinToUpperRight(static_cast<engine::ui::RectTransform&>(
            MakeButton(canvas, "Corner", {0, 0}).GetTransform()));
        Step();

        // The taps do not follow the order in which the buttons were made, so the journal shows
        // which one each tap hit.
        const Outcome outcome = Run("tap Canvas/B\ntap Canvas/Corner\ntap Canvas/A\nquit");
        EXPECT_EQ(outcome.exitCode, 0) << c.what << ": " << outcome.message;
        EXPECT_THAT(journal, ElementsAre("B:click", "Corner:click", "A:click")) << c.what;
        journal.clear();
        subscriptions.clear();
        Rt().Destroy(canvas);
        Step();
    }
}

TEST_F(ScriptRunnerTest, TheBackKeyGoesDownInOneFrame) {
    auto& counter = Rt().CreateObject("Counter").AddComponent<BackKeyCounter>();
    const Outcome outcome = Run("key back\nwait 0.5\nkey back\nquit");
    EXPECT_EQ(outcome.exitCode, 0);
    // One count for each of the two key lines. The half second between them would add more if the
    // key kept going down, and the last check shows that it was released as well.
    EXPECT_EQ(counter.downFrames, 2);
    EXPECT_FALSE(Pointer().KeyHeld(engine::input::Key::Back));
}

TEST_F(ScriptRunnerTest, TheRunEndsAtQuitOrAtTheEndOfTheScript) {
    BuildScreen();
    struct Case {
        const char* script;
        const char* message;
        int frames;
        std::vector<std::string> journal;
    };
    // Reaching the end and reaching quit both give exit code 0; only the message tells them apart.
    // Neither takes a frame of its own, so the tap alone accounts for the 2 frames.
    const Case cases[] = {
        {"", "script ended after its last line without quit", 0, {}},
        {"# only a comment\n", "script ended after its last line without quit", 0, {}},
        {"tap Screen/Play", "script ended after its last line without quit", 2, {"Play:click"}},
        // What follows quit never runs, a failing line included.
        {"quit\ntap Screen/Play\nexpect Nowhere active", "script line 1: quit", 0, {}},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Run(c.script);
        EXPECT_EQ(outcome.exitCode, 0) << c.script;
        EXPECT_EQ(outcome.message, c.message) << c.script;
        EXPECT_EQ(outcome.frames, c.frames) << c.script;
        EXPECT_EQ(journal, c.journal) << c.script;
        // The screen is kept for all cases, since a click on Play changes nothing but the journal.
        journal.clear();
    }
}

TEST_F(ScriptRunnerTest, HeadlessAScreenshotIsSkippedWithANote) {
    // This runner is built without the optional third argument. The line is then noted in the log
    // and passed over without using a frame, so the same script can still run to its end.
    const Outcome outcome = Run("screenshot shot.png\nquit");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.frames, 0);
    EXPECT_EQ(CountLogged(engine::LogType::Log,
                          "script line 1: no window, screenshot \"shot.png\" skipped"),
              1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(ScriptRunnerTest, CarryingOnFromInsideAFrameIsRefused) {
    ScriptRunner runner(Rt(), script::Script{});
    bool refused = false;
    // The hook runs inside Step, in the middle of a frame. It refers to the runner and the flag,
    // which are declared earlier and so outlive the connection.
    engine::ScopedConnection during = Rt().Phases().Add(engine::FramePhase::Tweens, [&] {
        try {
            runner.BeforeFrame();
        } catch (const std::logic_error&) {
            refused = true;
        }
    });
    Step();
    EXPECT_TRUE(refused);
    // An empty script finishes at its first accepted BeforeFrame, so being unfinished here shows
    // that the refused call did nothing before it threw.
    EXPECT_FALSE(runner.Finished());
}

}  // namespace

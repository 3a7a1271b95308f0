/*
 * Feeds pointer input to a running UI and checks which objects react and in what order. A test
 * builds canvases and graphics, attaches buttons or recording receivers, feeds taps, drags, moves
 * or wheel turns, and compares what was noted with the expected sequence. Most notes go into one
 * journal of strings shared by all listeners of a test, so the order across different objects can
 * be checked too. Input fed by hand through Pointer() is followed by Step() before the result is
 * read, since the frame is what delivers it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/rx/disposable.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_trigger.h"
#include "engine/ui/selectable.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::PointerEventKind;
using ::testing::ElementsAre;
using testing_support::kAllPointerEvents;
using testing_support::RecordingReceiver;

class EventSystemTest : public testing_support::UiFixture {
protected:
    engine::ui::Button& MakeButton(engine::SceneObject& parent, const std::string& name,
                                   glm::vec2 lowerLeft, glm::vec2 size = {100, 100}) {
        // The button shares its object with an image, which is the graphic the ray cast hits. Most
        // tests count on the resulting screen area: {100, 100} with the default size covers 100 to
        // 200 on both axes.
        engine::ui::Image& image = MakeImage(parent, name, lowerLeft, size);
        auto& button = image.Owner().AddComponent<engine::ui::Button>();
        // The name is captured by value because the parameter is a reference that may be gone by
        // the time of the click.
        subscriptions.push_back(button.OnClickAsObservable().Subscribe(
            [this, name](auto) { journal.push_back(name + ":click"); }));
        return button;
    }
    // The kinds decide which events the receiver takes. An event left out of the list can pass to
    // an ancestor, so a test narrows the list to steer events as well as to shorten the journal.
    RecordingReceiver& Record(engine::SceneObject& object, const std::string& label,
                              std::vector<PointerEventKind> kinds = kAllPointerEvents) {
        return object.AddComponent<RecordingReceiver>(journal, label, std::move(kinds));
    }

    // Declared before the subscriptions, so it is destroyed after them. Handlers that append to it
    // are held by those subscriptions.
    std::vector<std::string> journal;
    std::vector<engine::rx::Disposable> subscriptions;
};

TEST_F(EventSystemTest, ATapClicksTheButtonUnderThePointerOnly) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "A", {100, 100});
    MakeButton(canvas, "B", {300, 100});

    Tap({150, 150});
    // Just inside the upper edge of B, which covers 300 to 400 across and 100 to 200 up.
    Tap({350, 199});
    Tap({250, 150});  // between the two
    EXPECT_THAT(journal, ElementsAre("A:click", "B:click"));
}

TEST_F(EventSystemTest, TapsThatMustDoNothing) {
    // One row is one reason for a tap to have no effect. The text is printed when the row fails,
    // and arrange runs after the button exists, so anything it creates comes later than the
    // button.
    struct Case {
        const char* why;
        std::function<void(engine::ui::Button& button, engine::SceneObject& canvas)> arrange;
    };
    const Case cases[] = {
        {"button not interactable", [](auto& button, auto&) { button.SetInteractable(false); }},
        {"canvas group not interactable",
         [](auto&, auto& canvas) {
             // The lambda is generic, so the type of canvas depends on a template parameter, and
             // the template keyword is needed for the explicit type argument to parse.
             canvas.template AddComponent<engine::ui::CanvasGroup>().SetInteractable(false);
         }},
        {"button object inactive", [](auto& button, auto&) { button.Owner().SetActive(false); }},
        {"button disabled", [](auto& button, auto&) { button.SetEnabled(false); }},
        {"moved off screen",
         [](auto& button, auto&) {
             // A cast to a reference throws std::bad_cast if the transform is of another type,
             // which fails the test at once.
             dynamic_cast<engine::ui::RectTransform&>(button.GetTransform())
                 .SetAnchoredPosition({5000, 0});
         }},
        {"covered by a later sibling",
         [this](auto&, auto& canvas) {
             // The cover has no button. It wins the hit at {150, 150} and nothing is written to
             // the journal.
             MakeImage(canvas, "Cover", {0, 0}, {500, 500});
         }},
        {"covered by a canvas sorted above",
         [this](auto&, auto&) {
             // This cover lives on a second canvas outside the one under test, which is why the
             // loop below also looks for "Top" and destroys it.
             engine::SceneObject& top = MakeCanvas("Top", 5);
             MakeImage(top, "Cover", {0, 0}, {500, 500});
         }},
        {"canvas disabled",
         [](auto&, auto& canvas) {
             canvas.template GetComponent<engine::ui::Canvas>()->SetEnabled(false);
         }},
        {"canvas without a raycaster",
         [](auto&, auto& canvas) {
             canvas.template GetComponent<engine::ui::GraphicRaycaster>()->SetEnabled(false);
         }},
    };
    for (const Case& c : cases) {
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        engine::ui::Button& button = MakeButton(canvas, "Button", {100, 100});
        c.arrange(button, canvas);
        Tap({150, 150});
        EXPECT_TRUE(journal.empty()) << c.why;
        // A click that slipped through in one case must not make the following cases fail too.
        journal.clear();
        Rt().Destroy(canvas);
        if (auto* top = Rt().Scenes().Find("Top")) {
            Rt().Destroy(*top);
        }
        // Runs a frame after the Destroy calls, so the next case starts without the old canvas,
        // whose button would lie at the same place.
        Step();
    }
}

TEST_F(EventSystemTest, ACoverSortedBelowDoesNotHideTheButton) {
    engine::SceneObject& bottom = MakeCanvas("Bottom", -1);
    // Covers the tap point as the covers in the table above do, but on a canvas sorted at -1, so
    // the button is hit first.
    MakeImage(bottom, "Cover", {0, 0}, {500, 500});
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "A", {100, 100});
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("A:click"));
}

TEST_F(EventSystemTest, NestedCanvasWithOverrideSortingDrawsAndHitsAboveLaterSiblings) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::SceneObject& nested = MakeCanvas("Nested", 10, &canvas);
    auto& nestedRect = static_cast<engine::ui::RectTransform&>(nested.GetTransform());
    // Stretches the nested canvas over its parent: anchors at 0 and 1 with no size delta give it
    // the parent's size. Positions inside it then equal positions on the outer canvas, and {100,
    // 100} means the same place in both.
    nestedRect.SetAnchorMin({0, 0});
    nestedRect.SetAnchorMax({1, 1});
    nestedRect.SetSizeDelta({0, 0});
    nestedRect.SetAnchoredPosition({0, 0});
    nested.GetComponent<engine::ui::Canvas>()->SetOverrideSorting(true);
    MakeButton(nested, "Above", {100, 100});
    MakeImage(canvas, "LaterSibling", {0, 0}, {500, 500});
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("Above:click"));

    journal.clear();
    // Without the override the nested canvas falls back to its place among its siblings.
    // "LaterSibling" was created after it, so that image now takes the tap, and it has no button.
    nested.GetComponent<engine::ui::Canvas>()->SetOverrideSorting(false);
    Tap({150, 150});
    EXPECT_TRUE(journal.empty()) << "without override the later sibling is on top";
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRayCastsLetsHitsThrough) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "Below", {100, 100});
    engine::ui::RectTransform& view = MakeRect(canvas, "View", {0, 0}, {500, 500});
    // Gives the object that carries the group a graphic of its own. With "Child" there are two
    // covers, one on the group's object and one beneath it, and both have to drop out of the ray
    // cast for "Below" to be clicked.
    view.Owner().AddComponent<engine::ui::Image>();
    MakeImage(view.Owner(), "Child", {0, 0}, {500, 500});
    auto& group = view.Owner().AddComponent<engine::ui::CanvasGroup>();

    Tap({150, 150});
    EXPECT_TRUE(journal.empty());
    group.SetBlocksRaycasts(false);
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("Below:click")) << "the whole subtree is out of the ray cast";
}

TEST_F(EventSystemTest, EventsGoToTheNearestAncestorThatTakesThem) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform& panel = MakeRect(canvas, "Panel", {0, 0}, {500, 500});
    // The panel gets no graphic, so it can be reached only through a hit on its child.
    Record(panel.Owner(), "panel");
    engine::ui::Image& child = MakeImage(panel.Owner(), "Child", {100, 100}, {100, 100});
    // Taking only drops, the child is hit but has no use for a press. The search for a receiver
    // then climbs to the panel, which gets the release and the click as well.
    Record(child.Owner(), "child", {PointerEventKind::Drop});

    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("panel:down", "panel:up", "panel:click"))
        << "the child takes no press, so its parent does";
}

TEST_F(EventSystemTest, APlainTapMakesNoDrag) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& item = MakeImage(canvas, "Item", {100, 100}, {100, 100});
    // Records all kinds, so a begin or drag entry would show up and break the exact match below.
    Record(item.Owner(), "item");
    Pointer().FeedPointerDown({150, 150});
    Step();
    // The move is about 5.4 pixels long and gets its own frame, so it is handled as a move between
    // press and release.
    Pointer().FeedPointerMove({155, 152});  // within the drag threshold
    Step();
    Pointer().FeedPointerUp({155, 152});
    Step();
    EXPECT_THAT(journal, ElementsAre("item:down", "item:up", "item:click"));
}

TEST_F(EventSystemTest, DropReachesTheTargetBeforeTheDragEndReachesTheDraggedObject) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& cell = MakeImage(canvas, "Cell", {400, 100}, {100, 100});
    Record(cell.Owner(), "cell", {PointerEventKind::Drop});
    engine::ui::Image& item = MakeImage(canvas, "Item", {100, 100}, {100, 100});
    // The item takes drops too. If it still blocked hits at the release it could be a candidate
    // for its own drop, but the expected journal has the drop on the cell.
    Record(item.Owner(), "item");
    // While dragged, the item lets hits through to the cell below it.
    auto& group = item.Owner().AddComponent<engine::ui::CanvasGroup>();
    subscriptions.push_back(
        engine::ui::PointerEvents(item.Owner()).OnBeginDragAsObservable().Subscribe([&](auto) {
            group.SetBlocksRaycasts(false);
        }));

    // Three moves of 100 pixels give three drag entries. The begin entry comes on top of these and
    // does not use up a move.
    DragPointer({150, 150}, {450, 150}, 3);
    EXPECT_THAT(journal, ElementsAre("item:down", "item:begin", "item:drag", "item:drag",
                                     "item:drag", "item:up", "cell:drop", "item:end"));
}

TEST_F(EventSystemTest, ADragReleasedOverNothingEndsWithoutADrop) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& item = MakeImage(canvas, "Item", {100, 100}, {100, 100});
    // Drop and click are in the list so that their absence from the journal means something. A
    // receiver that did not take them would stay silent in either case.
    Record(item.Owner(), "item",
           {PointerEventKind::BeginDrag, PointerEventKind::Drag, PointerEventKind::EndDrag,
            PointerEventKind::Drop, PointerEventKind::Click});
    DragPointer({150, 150}, {800, 800}, 1);
    EXPECT_THAT(journal, ElementsAre("item:begin", "item:drag", "item:end"))
        << "no click after a drag; no drop where nothing is hit";
}

TEST_F(EventSystemTest, DragDeltasAddUpToThePointerMovementAtAnyScale) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    canvas.AddComponent<engine::ui::CanvasScaler>().SetScaleFactor(2.0f);
    // Runs a frame between setting the scaler and reading the canvas's scale factor below.
    Step();
    engine::ui::RectTransform& view = MakeRect(canvas, "View", {50, 50}, {50, 50});
    view.Owner().AddComponent<engine::ui::Image>();
    const float scale = canvas.GetComponent<engine::ui::Canvas>()->ScaleFactor();
    subscriptions.push_back(engine::ui::PointerEvents(view.Owner())
                                .OnDragAsObservable()
                                .Subscribe([&](const engine::ui::PointerEventData& data) {
                                    // Deltas arrive in screen pixels while the anchored position
                                    // is in canvas units, hence the division. Four moves of 25
                                    // pixels add 12.5 units apiece, so x goes from 50 to 100.
                                    // Movement lost before the drag began would leave the sum
                                    // short.
                                    view.SetAnchoredPosition(view.AnchoredPosition() +
                                                             data.delta / scale);
                                }));
    // The view covers screen pixels 100..200 at scale 2.
    DragPointer({150, 150}, {250, 150}, 4);
    EXPECT_FLOAT_EQ(view.AnchoredPosition().x, 100.0f) << "100 pixels are 50 canvas units";
    EXPECT_FLOAT_EQ(view.AnchoredPosition().y, 50.0f);
}

TEST_F(EventSystemTest, AThrowingReceiverIsLoggedAndTheGestureGoesOn) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Button& button = MakeButton(canvas, "A", {100, 100});
    // This handler is a second listener on the same button. Its exception must neither stop the
    // release nor keep the click from the listener made in MakeButton.
    subscriptions.push_back(button.OnPointerDownAsObservable().Subscribe(
        [](auto) { throw std::runtime_error("press failed"); }));
    Tap({150, 150});
    EXPECT_THAT(journal, ElementsAre("A:click"));
    // Either log type is accepted; what counts is that the message was logged at least once.
    EXPECT_GE(CountLogged(engine::LogType::Exception, "press failed") +
                  CountLogged(engine::LogType::Error, "press failed"),
              1);
}

TEST_F(EventSystemTest, AClickThatDestroysOrDeactivatesTheButtonIsSafe) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Button& first = MakeButton(canvas, "A", {100, 100});
    // Deactivates the button in the middle of the gesture, between press and release, so the click
    // that would normally follow is dropped.
    subscriptions.push_back(
        first.OnPointerDownAsObservable().Subscribe([&](auto) { first.Owner().SetActive(false); }));
    engine::ui::Button& second = MakeButton(canvas, "B", {300, 100});
    // Destroys the button from inside its own click. MakeButton subscribed earlier, and its entry
    // "B:click" is still expected.
    subscriptions.push_back(
        second.OnClickAsObservable().Subscribe([&](auto) { Rt().Destroy(second.Owner()); }));

    Tap({150, 150});
    Tap({350, 150});
    // Same place again, now with B destroyed: the journal must hold one "B:click", not two.
    Tap({350, 150});
    EXPECT_THAT(journal, ElementsAre("B:click")) << "A went inactive before its release";
}

TEST_F(EventSystemTest, PointerOverUiFollowsTheRayCastTargets) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& image = MakeImage(canvas, "Panel", {0, 0}, {200, 200});
    auto& events = Rt().Service<engine::ui::EventSystem>();
    Pointer().FeedPointerMove({100, 100});
    Step();
    EXPECT_TRUE(events.IsPointerOverUi());
    image.SetRaycastTarget(false);
    // Asked without a Step after the change, so the answer has to reflect the current ray cast
    // target and not a result kept from the last frame.
    EXPECT_FALSE(events.IsPointerOverUi());
    // Switched back on so that the last check depends on the pointer's position alone: {300, 300}
    // is outside the panel's 0 to 200.
    image.SetRaycastTarget(true);
    Pointer().FeedPointerMove({300, 300});
    Step();
    EXPECT_FALSE(events.IsPointerOverUi());
}

TEST_F(EventSystemTest, ToggleValueStreamHandsTheCurrentValueAndFlipsOnClick) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::RectTransform& rect = MakeRect(canvas, "Toggle", {0, 0}, {100, 100});
    rect.Owner().AddComponent<engine::ui::Image>();
    auto& toggle = rect.Owner().AddComponent<engine::ui::Toggle>();
    std::vector<bool> values;
    subscriptions.push_back(
        toggle.OnValueChangedAsObservable().Subscribe([&](bool on) { values.push_back(on); }));
    // Nothing has changed yet: the stream hands over the current value on subscription, and a new
    // toggle is on.
    EXPECT_THAT(values, ElementsAre(true));
    Tap({50, 50});
    toggle.SetIsOn(false);  // unchanged: no notification
    toggle.SetInteractable(false);
    Tap({50, 50});
    // The first true comes from subscribing and the false from the first tap. Neither the repeated
    // SetIsOn(false) nor the tap on the non-interactable toggle adds a value.
    EXPECT_THAT(values, ElementsAre(true, false));
}

TEST_F(EventSystemTest, AToggleDrawsItsMarkExactlyWhileOn) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& face = MakeImage(canvas, "Toggle", {0, 0}, {100, 100});
    engine::ui::Image& mark = MakeImage(face.Owner(), "Mark", {10, 10}, {20, 20});
    auto& toggle = face.Owner().AddComponent<engine::ui::Toggle>();
    toggle.SetIsOn(false);
    // The toggle is already off when it gets its mark, so assigning the graphic must itself hide
    // it; no later change of value would do so.
    toggle.SetGraphic(&mark);
    EXPECT_FALSE(mark.Enabled());
    // Hits the face away from the mark, which covers 10 to 30.
    Tap({50, 50});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(mark.Enabled());
}

// Records each handler and passes the press and the click on only when asked to.
class JournalButton final : public engine::ui::Button {
public:
    // The journal is kept as a pointer and not owned, so it must outlive the button. The fixture's
    // journal does.
    JournalButton(std::vector<std::string>& journal, bool passOn)
        : journal_(&journal), passOn_(passOn) {}

protected:
    // The base handler is what notifies the press observers. "pressed" therefore follows "down" in
    // the journal, and is missing when the call is not passed on.
    void OnPointerDown(const engine::ui::PointerEventData& data) override {
        journal_->push_back("down");
        if (passOn_) {
            Button::OnPointerDown(data);
        }
    }
    void OnPointerUp(const engine::ui::PointerEventData&) override { journal_->push_back("up"); }
    void OnPointerExit(const engine::ui::PointerEventData&) override {
        journal_->push_back("exit");
    }
    void OnPointerClick(const engine::ui::PointerEventData& data) override {
        journal_->push_back("click");
        // The same holds for the click: without the base call, observers of the click stream hear
        // nothing, although the handler itself ran.
        if (passOn_) {
            Button::OnPointerClick(data);
        }
    }

private:
    std::vector<std::string>* journal_;
    bool passOn_;
};

TEST_F(EventSystemTest, AButtonSubclassHearsEachHandlerAndPassesOnOrNot) {
    for (const bool passOn : {true, false}) {
        SCOPED_TRACE(passOn ? "passing on" : "keeping");
        journal.clear();
        engine::SceneObject& canvas = MakeCanvas("Canvas");
        engine::ui::Image& face = MakeImage(canvas, "Button", {100, 100}, {100, 100});
        auto& button = face.Owner().AddComponent<JournalButton>(journal, passOn);
        subscriptions.push_back(
            button.OnClickAsObservable().Subscribe([this](auto) { journal.push_back("clicked"); }));
        subscriptions.push_back(button.OnPointerDownAsObservable().Subscribe(
            [this](auto) { journal.push_back("pressed"); }));
        Tap({150, 150});
        // Held, off the button and back: one exit, no click; the release goes to the button.
        Pointer().FeedPointerDown({150, 150});
        Step();
        // Still on the button, so no entry is expected from this move.
        Pointer().FeedPointerMove({155, 150});
        Step();
        Pointer().FeedPointerMove({400, 400});
        Step();
        // A second move outside the button must not report another exit.
        Pointer().FeedPointerMove({500, 500});
        Step();
        Pointer().FeedPointerUp({500, 500});
        Step();
        if (passOn) {
            // The first four or five entries belong to the tap, the rest to the held press. With
            // passing on, the tap gives down, pressed, up, click, clicked, and the held press
            // gives down, pressed, exit, up.
            EXPECT_THAT(journal, ElementsAre("down", "pressed", "up", "click", "clicked", "down",
                                             "pressed", "exit", "up"));
        } else {
            EXPECT_THAT(journal, ElementsAre("down", "up", "click", "down", "exit", "up"));
        }
        // Removed at once, because the next round places a new button on the same pixels without a
        // Step in between.
        Rt().DestroyImmediate(canvas);
    }
}

TEST_F(EventSystemTest, InputFedInOneFrameIsDeliveredInOrder) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    MakeButton(canvas, "A", {100, 100});
    // Two full taps are queued before one Step. Two clicks show that the events are handled one by
    // one; looking at just the final pointer state would give none.
    Pointer().FeedPointerDown({150, 150});
    Pointer().FeedPointerUp({150, 150});
    Pointer().FeedPointerDown({150, 150});
    Pointer().FeedPointerUp({150, 150});
    Step();
    EXPECT_THAT(journal, ElementsAre("A:click", "A:click"));
}

TEST_F(EventSystemTest, WorldSpaceCanvasIsHitThroughItsCameraRay) {
    engine::SceneObject& world = MakeCanvas("World");
    auto& canvas = *world.GetComponent<engine::ui::Canvas>();
    canvas.SetRenderMode(engine::ui::RenderMode::WorldSpace);
    world.GetTransform().SetPosition({0, 0, 10});
    world.GetTransform().SetLocalScale({0.01f, 0.01f, 0.01f});
    auto& rect = static_cast<engine::ui::RectTransform&>(world.GetTransform());
    // 200 units at a scale of 0.01 span two world units, from -1 to 1 around the canvas position.
    // The button fills the lower-left quarter.
    rect.SetSizeDelta({200, 200});
    MakeButton(world, "InWorld", {0, 0}, {100, 100});  // world x and y from -1 to 0

    Tap({-0.5f, -0.5f});
    EXPECT_TRUE(journal.empty()) << "no camera, no hits";
    // A camera at the origin looking down +z, one world unit per screen pixel.
    canvas.SetScreenRay([](glm::vec2 point, engine::ui::WorldRay& ray) {
        // The ray starts at the pointer's x and y and runs straight along z, so it meets the
        // canvas plane at z = 10 with x and y unchanged. {-0.5, -0.5} lands on the button and
        // {0.5, 0.5} beside it.
        ray = {{point, 0.0f}, {0.0f, 0.0f, 1.0f}};
        return true;
    });
    Tap({-0.5f, -0.5f});
    Tap({0.5f, 0.5f});
    EXPECT_THAT(journal, ElementsAre("InWorld:click"));
}

}  // namespace

namespace {

TEST_F(EventSystemTest, APressPreparesTheDragReceiverAndTheWheelGoesToTheReceiverUnderIt) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& list = MakeImage(canvas, "List", {100, 100}, {200, 200});
    RecordingReceiver& receiver =
        Record(list.Owner(), "list",
               {PointerEventKind::InitializePotentialDrag, PointerEventKind::BeginDrag,
                PointerEventKind::Drag, PointerEventKind::Scroll});
    MakeImage(canvas, "Elsewhere", {500, 500}, {100, 100});

    // Two wheel events in one frame reach the receiver as one event with the summed delta, 1 + 2 =
    // 3. The journal below accordingly holds a single "list:scroll".
    Pointer().FeedScroll({150, 150}, {0, 1});
    Pointer().FeedScroll({150, 150}, {0, 2});
    Step();
    EXPECT_EQ(receiver.last.scrollDelta, glm::vec2(0, 3));
    Pointer().FeedScroll({550, 550}, {0, 1});  // over another graphic: not the list's
    Step();
    EXPECT_EQ(receiver.last.scrollDelta, glm::vec2(0, 3));

    // The receiver does not take the press itself, yet it is told of a potential drag before the
    // drag begins. Two moves of 20 pixels give the two drag entries.
    DragPointer({150, 150}, {150, 190}, 2);
    EXPECT_THAT(journal, ElementsAre("list:scroll", "list:potential", "list:begin", "list:drag",
                                     "list:drag"));
    EXPECT_EQ(receiver.last.button, engine::ui::PointerButton::Left);
}

}  // namespace

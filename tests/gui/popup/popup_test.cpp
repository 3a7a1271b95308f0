#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "gui/popup/gui_popup_tweener.h"
#include "gui/popup/label_popup_fx.h"
#include "gui/popup/ui_window_popup_fx.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Gui::GuiPopupTweener;
using Vessmark::Gui::LabelPopupFx;
using Vessmark::Gui::UIWindowPopupFx;

constexpr float kDt = 0.01f;
// A wait ends in the frame whose time passes it, so a start may be one frame late.
constexpr float kOneFrame = kDt * 1.5f;

float Scale(const engine::SceneObject& object) {
    return object.GetTransform().LocalScale().x;
}

class PopupTest : public testing_support::RuntimeFixture {
protected:
    PopupTest() : window(Rt().CreateObject("Window")) {}

    engine::SceneObject& Element(const std::string& name, float scale = 1.0f) {
        engine::SceneObject& element = window.CreateChild(name);
        element.GetTransform().SetLocalScale(glm::vec3(scale));
        return element;
    }

    double Now() { return Rt().Clock().ScaledTime(); }

    // Steps `seconds` in small frames, calling `sample` after each.
    template <class Sample>
    void Run(float seconds, Sample sample) {
        const double end = Now() + seconds - kDt / 2;
        while (Now() < end) {
            Step(kDt);
            sample();
        }
    }

    engine::SceneObject& window;
};

// The stagger with the defaults: every active element at 0 first; A grows at once, B 0.3 s and
// C 0.6 s later; the inactive element between them keeps its scale and costs no wait. Each
// element counts the times it began to grow (an upward crossing of half its size).
TEST_F(PopupTest, TweenerStaggersTheActiveElementsAndSkipsInactiveOnes) {
    auto& tweener = window.AddComponent<GuiPopupTweener>();
    std::vector<engine::SceneObject*> active = {&Element("A"), &Element("B"), &Element("C")};
    engine::SceneObject& off = Element("Off", 0.7f);
    off.SetActive(false);
    tweener.elements = {&active[0]->GetTransform(), &off.GetTransform(), &active[1]->GetTransform(),
                        &active[2]->GetTransform()};

    tweener.StartOpenTween();
    EXPECT_FLOAT_EQ(Scale(*active[0]), 0.3f) << "the first pops inside the call";
    EXPECT_FLOAT_EQ(Scale(*active[1]), 0.0f);
    EXPECT_FLOAT_EQ(Scale(*active[2]), 0.0f);

    const double start = Now();
    std::map<std::string, double> grew;
    std::map<std::string, int> pops;
    std::map<std::string, float> last;
    Run(1.5f, [&] {
        for (engine::SceneObject* element : active) {
            const float scale = Scale(*element);
            if (scale > 0.0f && !grew.contains(element->Name())) {
                grew[element->Name()] = Now() - kDt - start;
            }
            if (scale >= 0.5f && last[element->Name()] < 0.5f) {
                ++pops[element->Name()];
            }
            last[element->Name()] = scale;
        }
    });
    grew["A"] = 0.0;  // popped inside the call
    EXPECT_NEAR(grew["B"], 0.3, kOneFrame);
    EXPECT_NEAR(grew["C"], 0.6, kOneFrame);
    for (engine::SceneObject* element : active) {
        EXPECT_EQ(Scale(*element), 1.0f) << element->Name() << " ends at exactly 1";
        EXPECT_EQ(pops[element->Name()], 1) << element->Name();
    }
    EXPECT_FLOAT_EQ(Scale(off), 0.7f);
}

// A second open while the first still staggers ends the first run: every element is hidden
// again and pops in the new run's rhythm (B 0.3 s, C 0.6 s after the re-open); no wait of the
// older run pops C early.
TEST_F(PopupTest, ReopeningMidStaggerPopsEachElementOnce) {
    auto& tweener = window.AddComponent<GuiPopupTweener>();
    std::vector<engine::SceneObject*> active = {&Element("A"), &Element("B"), &Element("C")};
    for (engine::SceneObject* element : active) {
        tweener.elements.emplace_back(&element->GetTransform());
    }
    tweener.StartOpenTween();
    RunFrames(35, kDt);
    tweener.StartOpenTween();
    for (engine::SceneObject* element : active) {
        EXPECT_FLOAT_EQ(Scale(*element), element == active[0] ? 0.3f : 0.0f)
            << element->Name() << ": hidden again, the first popping at once";
    }
    const double reopened = Now();
    std::map<std::string, double> grew;
    Run(2.0f, [&] {
        for (engine::SceneObject* element : active) {
            if (Scale(*element) > 0.0f && !grew.contains(element->Name())) {
                grew[element->Name()] = Now() - kDt - reopened;
            }
        }
    });
    EXPECT_NEAR(grew["B"], 0.3, kOneFrame);
    EXPECT_NEAR(grew["C"], 0.6, kOneFrame);
    for (engine::SceneObject* element : active) {
        EXPECT_EQ(Scale(*element), 1.0f) << element->Name();
    }
}

// The waits belong to the tweener: disabled or destroyed, the elements still to come stay
// hidden and nothing runs on the gone tweener.
TEST_F(PopupTest, TweenerWaitsStopWhenItsObjectIsDisabledOrDestroyed) {
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disabled");
        engine::SceneObject& host = Rt().CreateObject("Host");
        auto& tweener = host.AddComponent<GuiPopupTweener>();
        engine::SceneObject& a = Element("A");
        engine::SceneObject& b = Element("B");
        tweener.elements = {&a.GetTransform(), &b.GetTransform()};
        tweener.StartOpenTween();
        RunFrames(10, kDt);
        if (destroy) {
            Rt().Destroy(host);
        } else {
            host.SetActive(false);
        }
        RunFrames(100, kDt);
        EXPECT_EQ(Scale(a), 1.0f);
        EXPECT_EQ(Scale(b), 0.0f);
        EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
        EXPECT_EQ(CountLogged(engine::LogType::Exception, ""), 0);
    }
}

// CancelTween completes every element's tween: they stand at 1 and the stagger ends.
TEST_F(PopupTest, CancelTweenLeavesEveryElementAtFullSize) {
    auto& tweener = window.AddComponent<GuiPopupTweener>();
    engine::SceneObject& a = Element("A");
    engine::SceneObject& b = Element("B");
    tweener.elements = {&a.GetTransform(), &b.GetTransform()};
    tweener.StartOpenTween();
    RunFrames(10, kDt);
    tweener.CancelTween();
    EXPECT_EQ(Scale(a), 1.0f);
    RunFrames(100, kDt);
    EXPECT_EQ(Scale(b), 0.0f) << "the element still to come is not popped after a cancel";
}

// All elements start together and end at their own scale, the first after 0.5 s, the next
// 0.2 s later each. A second StartFx completes the first run's tweens before it reads the
// scales, so nothing shrinks cumulatively and every element raises EffectEnded twice.
TEST_F(PopupTest, WindowFxTwiceCompletesTheFirstRunBeforeReadingScales) {
    auto& fx = window.AddComponent<UIWindowPopupFx>();
    engine::SceneObject& a = Element("A", 1.0f);
    engine::SceneObject& b = Element("B", 2.0f);
    engine::SceneObject& off = Element("Off", 0.7f);
    off.SetActive(false);
    engine::SceneObject& c = Element("C", 0.5f);
    fx.elements = {&a.GetTransform(), &b.GetTransform(), &off.GetTransform(), &c.GetTransform()};
    std::vector<double> ended;
    double start = 0.0;
    fx.EffectEnded.Connect([&] { ended.push_back(Now() - start); });

    fx.StartFx();
    EXPECT_FLOAT_EQ(Scale(b), 0.6f);
    RunFrames(10, kDt);
    start = Now();
    fx.StartFx();
    EXPECT_THAT(ended, testing::ElementsAre(0.0, 0.0, 0.0)) << "the first run completed at once";
    EXPECT_FLOAT_EQ(Scale(a), 0.3f);
    EXPECT_FLOAT_EQ(Scale(b), 0.6f);
    EXPECT_FLOAT_EQ(Scale(c), 0.15f);
    Run(1.2f, [] {});
    ASSERT_EQ(ended.size(), 6u);
    EXPECT_NEAR(ended[3], 0.5, kOneFrame);
    EXPECT_NEAR(ended[4], 0.7, kOneFrame);
    EXPECT_NEAR(ended[5], 0.9, kOneFrame);
    EXPECT_EQ(Scale(a), 1.0f);
    EXPECT_EQ(Scale(b), 2.0f);
    EXPECT_EQ(Scale(c), 0.5f);
    EXPECT_FLOAT_EQ(Scale(off), 0.7f);
}

// A destroyed effect raises nothing for the tweens it had started.
TEST_F(PopupTest, DestroyedWindowFxRaisesNothing) {
    engine::SceneObject& host = Rt().CreateObject("Host");
    auto& fx = host.AddComponent<UIWindowPopupFx>();
    engine::SceneObject& a = Element("A");
    fx.elements = {&a.GetTransform()};
    int ended = 0;
    fx.EffectEnded.Connect([&] { ++ended; });
    fx.StartFx();
    Rt().Destroy(host);
    RunFrames(100, kDt);
    EXPECT_EQ(ended, 0);
}

class LabelPopupTest : public PopupTest {
protected:
    // Where the label is at the given times after its enable: scale, or -1 once inactive.
    std::vector<float> Track(engine::SceneObject& label, std::vector<double> times) {
        std::vector<float> seen;
        const double start = Now();
        for (const double at : times) {
            while (Now() - start < at - kDt / 2) {
                Step(kDt);
            }
            seen.push_back(label.ActiveSelf() ? Scale(label) : -1.0f);
        }
        return seen;
    }
};

// Pop over 0.5 s, hold 1 s, shrink over 0.5 s, then inactive; enabled again it pops again.
TEST_F(LabelPopupTest, PopsHoldsShrinksAndPopsAgainWhenReEnabled) {
    engine::SceneObject& label = Element("Label");
    label.AddComponent<LabelPopupFx>();
    for (int show = 0; show < 2; ++show) {
        SCOPED_TRACE(show);
        EXPECT_FLOAT_EQ(Scale(label), 0.3f);
        EXPECT_THAT(Track(label, {0.6, 1.4, 2.1}), testing::ElementsAre(1.0f, 1.0f, -1.0f));
        label.SetActive(true);
    }
}

// Re-enabled during its hold, the label follows only the new enable: the older hold neither
// shrinks it at its time nor deactivates it.
TEST_F(LabelPopupTest, ReEnabledDuringTheHoldFollowsOnlyTheNewEnable) {
    engine::SceneObject& label = Element("Label");
    label.AddComponent<LabelPopupFx>();
    RunFrames(100, kDt);  // popped, holding
    label.SetActive(false);
    label.SetActive(true);
    EXPECT_FLOAT_EQ(Scale(label), 0.3f);
    EXPECT_THAT(Track(label, {0.6, 1.1, 1.4, 2.1}), testing::ElementsAre(1.0f, 1.0f, 1.0f, -1.0f))
        << "the old hold would have shrunk it from 0.5 s on";
}

}  // namespace

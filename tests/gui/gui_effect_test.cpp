/*
 * Checks that effects laid on a graphic by several owners show the right colour and material, and
 * that removing them gives the graphic's own look back. Desaturate, GrayEffect and
 * SetCustomMaterial enter an owner in the graphic's GuiEffectState, and Reset takes that owner out
 * again. An owner is no more than an address, so the tests pass a local variable or whatever
 * object is at hand. Destruction finishes at the end of a frame, which is why a test calls Step
 * before it looks for what is gone. The slide tests run AnimateSlide as a routine on the fixture's
 * effect.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/async/routine.h"
#include "engine/ui/rect_transform.h"
#include "gui/effects/saturated_sprite.h"
#include "gui/effects/skip_desaturate.h"
#include "tests/gui/effects_fixture.h"

namespace effects_test {
namespace {

using Vessmark::Gui::GuiEffect;
using Vessmark::Gui::GuiEffectState;

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
// The grey effect puts this colour in place of the graphic's own and does not mix the two: pure
// red shows as 0.5, 0.5, 0.5 and not as a darker red.
constexpr engine::Color kGray{0.5f, 0.5f, 0.5f, 1.0f};

class GuiEffectTest : public EffectsFixture {
protected:
    // The base goes first because it makes the canvas. The button then gets a colour and a
    // material that no effect uses, so each look can be told from the others.
    void SetUp() override {
        EffectsFixture::SetUp();
        own = &MakeMaterial("Own");
        button = &MakeImage(*canvas, "Button", {0, 0}, {100, 40});
        button->SetColor(kRed);
        button->SetMaterial(own);
    }

    engine::Material* own = nullptr;
    engine::ui::Image* button = nullptr;
};

// Gray differs from Own only in the colour and Desaturated only in the material, so a check has to
// compare both.
enum class Look { Own, Gray, Desaturated };
enum class Op { Desaturate, Gray, Reset };

// One call by one owner, and the look expected straight after it, with no frame in between.
struct OwnerStep {
    char owner;
    Op op;
    Look shown;
};

// The steps have to end with no owner left. All cases use the same button, and the check after the
// steps expects its record to be gone.
struct OwnerCase {
    std::string name;
    std::vector<OwnerStep> steps;
};

TEST_F(GuiEffectTest, TheHighestEffectShowsWhateverTheOrderOfOwners) {
    const std::vector<OwnerCase> cases = {
        {"A desaturates, B greys, A then B go",
         {{'A', Op::Desaturate, Look::Desaturated},
          {'B', Op::Gray, Look::Desaturated},
          {'A', Op::Reset, Look::Gray},
          {'B', Op::Reset, Look::Own}}},
        {"A desaturates, B greys, B then A go",
         {{'A', Op::Desaturate, Look::Desaturated},
          {'B', Op::Gray, Look::Desaturated},
          {'B', Op::Reset, Look::Desaturated},
          {'A', Op::Reset, Look::Own}}},
        {"A greys, B desaturates, A then B go",
         {{'A', Op::Gray, Look::Gray},
          {'B', Op::Desaturate, Look::Desaturated},
          {'A', Op::Reset, Look::Desaturated},
          {'B', Op::Reset, Look::Own}}},
        {"A greys, B desaturates, B then A go",
         {{'A', Op::Gray, Look::Gray},
          {'B', Op::Desaturate, Look::Desaturated},
          {'B', Op::Reset, Look::Gray},
          {'A', Op::Reset, Look::Own}}},
        {"one owner twice: its first effect stays",
         {{'A', Op::Gray, Look::Gray},
          {'A', Op::Desaturate, Look::Gray},
          {'A', Op::Reset, Look::Own}}},
        {"the same desaturation twice, then a removal of an owner without one",
         {{'A', Op::Desaturate, Look::Desaturated},
          {'A', Op::Desaturate, Look::Desaturated},
          {'B', Op::Reset, Look::Desaturated},
          {'A', Op::Reset, Look::Own}}},
    };
    // Owners are told apart by address, so these have to be two variables; their values play no
    // part.
    const char ownerA = 'A';
    const char ownerB = 'B';
    for (const OwnerCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const OwnerStep& step : c.steps) {
            const Vessmark::Gui::EffectOwner owner = step.owner == 'A' ? &ownerA : &ownerB;
            switch (step.op) {
                case Op::Desaturate:
                    // The null material asks for the one set on the scene's GuiEffect.
                    GuiEffect::Desaturate(button->Owner(), owner, false, nullptr);
                    break;
                case Op::Gray:
                    GuiEffect::GrayEffect(button->Owner(), owner);
                    break;
                case Op::Reset:
                    GuiEffect::Reset(button->Owner(), owner);
                    break;
            }
            switch (step.shown) {
                case Look::Own:
                    EXPECT_EQ(button->GetColor(), kRed);
                    EXPECT_EQ(button->GetMaterial(), own);
                    break;
                case Look::Gray:
                    EXPECT_EQ(button->GetColor(), kGray);
                    EXPECT_EQ(button->GetMaterial(), own);
                    break;
                case Look::Desaturated:
                    EXPECT_EQ(button->GetColor(), kRed);
                    EXPECT_EQ(button->GetMaterial(), desaturate);
                    break;
            }
        }
        // The last removal took the record away: hidden at once, gone at the end of the frame.
        EXPECT_EQ(RecordOf(*button), nullptr);
        Step();
        EXPECT_EQ(button->Owner().GetComponent<GuiEffectState>(), nullptr);
    }
}

TEST_F(GuiEffectTest, ARecordOnItsWayOutIsPassedOverAndANewOneRemembersTheRestoredLook) {
    const int owner = 0;
    GuiEffect::GrayEffect(button->Owner(), &owner);
    GuiEffect::Reset(button->Owner(), &owner);
    // No Step since the Reset, so the outgoing record is still on the object when this call adds
    // another. That makes two components, and the lookup has to return the new one.
    GuiEffect::Desaturate(button->Owner(), &owner, false, nullptr);
    EXPECT_EQ(button->Owner().GetComponents<GuiEffectState>().size(), 2u);
    GuiEffectState* record = RecordOf(*button);
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->Destroyed());
    // Reset had put the look back before the new record read it. The record therefore remembers
    // red and the own material, not the grey of the first effect.
    EXPECT_EQ(record->Original().color, kRed);
    EXPECT_EQ(record->Original().material.Get(), own);
    Step();
    EXPECT_EQ(button->Owner().GetComponents<GuiEffectState>().size(), 1u);
    GuiEffect::Reset(button->Owner(), &owner);
    EXPECT_EQ(button->GetMaterial(), own);
}

TEST_F(GuiEffectTest, SkipDesaturateKeepsItsSubtreeAsItIsWhileItsSiblingsAreDesaturated) {
    engine::ui::Image& sibling = MakeImage(button->Owner(), "Sibling", {0, 0}, {10, 10});
    engine::ui::Image& skipped = MakeImage(button->Owner(), "Skipped", {20, 0}, {10, 10});
    skipped.Owner().AddComponent<Vessmark::Gui::SkipDesaturate>();
    engine::ui::Image& underSkipped = MakeImage(skipped.Owner(), "Inner", {0, 0}, {5, 5});
    // A plain object between graphics is walked through.
    engine::SceneObject& plain = button->Owner().CreateChild("Plain");
    engine::ui::Image& deep = MakeImage(plain, "Deep", {0, 0}, {5, 5});
    const int owner = 0;

    GuiEffect::Desaturate(button->Owner(), &owner, false, nullptr);
    EXPECT_EQ(button->GetMaterial(), desaturate);
    EXPECT_EQ(sibling.GetMaterial(), desaturate);
    EXPECT_EQ(deep.GetMaterial(), desaturate);
    // Neither image was given a material, so null means that the effect left it alone. The missing
    // records below show that it was not entered there at all.
    EXPECT_EQ(skipped.GetMaterial(), nullptr);
    EXPECT_EQ(underSkipped.GetMaterial(), nullptr);
    EXPECT_EQ(skipped.Owner().GetComponent<GuiEffectState>(), nullptr);
    EXPECT_EQ(underSkipped.Owner().GetComponent<GuiEffectState>(), nullptr);

    // The grey effect knows no exception.
    GuiEffect::GrayEffect(button->Owner(), &sibling);
    EXPECT_EQ(underSkipped.GetColor(), kGray);
}

TEST_F(GuiEffectTest, ATextKeepsItsMaterialAndWithDarkeningShowsAQuarterOfItsColour) {
    engine::Material& font = MakeMaterial("Font");
    engine::ui::Text& darkened = MakeText(button->Owner(), "Darkened", {0, 0}, {50, 20});
    engine::ui::Text& kept = MakeText(button->Owner(), "Kept", {0, 20}, {50, 20});
    for (engine::ui::Text* text : {&darkened, &kept}) {
        text->SetColor({0.8f, 0.4f, 1.0f, 0.6f});
        text->SetMaterial(&font);
    }
    // Two names for two owners, each used on its own text, so the Reset further down concerns only
    // the darkened one.
    const int dark = 0;
    const int plain = 0;
    GuiEffect::Desaturate(darkened.Owner(), &dark, true, nullptr);
    GuiEffect::Desaturate(kept.Owner(), &plain, false, nullptr);
    // A quarter of each colour channel: 0.8, 0.4 and 1.0 become 0.2, 0.1 and 0.25. Alpha stays at
    // 0.6, so the text gets darker but no more transparent.
    EXPECT_EQ(darkened.GetColor(), (engine::Color{0.2f, 0.1f, 0.25f, 0.6f}));
    EXPECT_EQ(darkened.GetMaterial(), &font);
    EXPECT_EQ(kept.GetColor(), (engine::Color{0.8f, 0.4f, 1.0f, 0.6f}));
    EXPECT_EQ(kept.GetMaterial(), &font);
    GuiEffect::Reset(darkened.Owner(), &dark);
    EXPECT_EQ(darkened.GetColor(), (engine::Color{0.8f, 0.4f, 1.0f, 0.6f}));
}

TEST_F(GuiEffectTest, CustomMaterialsPassTextsByAndReachChildrenOnlyWhenRecursive) {
    engine::Material& custom = MakeMaterial("Custom");
    engine::ui::Image& child = MakeImage(button->Owner(), "Child", {0, 0}, {10, 10});
    engine::ui::Text& label = MakeText(button->Owner(), "Label", {0, 0}, {10, 10});
    const int alone = 0;
    const int all = 0;

    GuiEffect::SetCustomMaterial(button->Owner(), &alone, &custom, false);
    EXPECT_EQ(button->GetMaterial(), &custom);
    EXPECT_EQ(child.GetMaterial(), nullptr);

    // A second owner, because an owner's first effect on a graphic stays and a repeat would add
    // nothing to the button.
    GuiEffect::SetCustomMaterial(button->Owner(), &all, &custom, true);
    EXPECT_EQ(child.GetMaterial(), &custom);
    // The text is passed over entirely: it gets no record, not just no material.
    EXPECT_EQ(label.Owner().GetComponent<GuiEffectState>(), nullptr);
    // Custom is the lowest type: a desaturation shows over it, and its removal shows it again.
    GuiEffect::Desaturate(button->Owner(), &label, false, nullptr);
    EXPECT_EQ(button->GetMaterial(), desaturate);
    // Takes out only the desaturation entered under the label's address. Both custom owners are
    // still there, so their material shows again.
    GuiEffect::Reset(button->Owner(), &label);
    EXPECT_EQ(button->GetMaterial(), &custom);
}

TEST_F(GuiEffectTest, ResetGoesNoDeeperThanAGraphicWithoutARecordAndPassesPlainObjects) {
    const int owner = 0;
    engine::ui::Image& between = MakeImage(button->Owner(), "Between", {0, 0}, {10, 10});
    engine::ui::Image& below = MakeImage(between.Owner(), "Below", {0, 0}, {5, 5});
    // Only the lowest image gets a record. The walk from the button meets a graphic without one
    // and stops there, so the image below stays desaturated.
    GuiEffect::Desaturate(below.Owner(), &owner, false, nullptr);
    GuiEffect::Reset(button->Owner(), &owner);
    EXPECT_EQ(below.GetMaterial(), desaturate);

    engine::SceneObject& plain = canvas->CreateChild("Plain");
    // Under a plain object there is no graphic in the way. The same Reset walks through it, finds
    // the record and restores the null material the image began with.
    below.Owner().SetParent(&plain, false);
    GuiEffect::Reset(plain, &owner);
    EXPECT_EQ(below.GetMaterial(), nullptr);
}

TEST_F(GuiEffectTest, WithoutAGuiEffectInTheSceneGreyAndDefaultDesaturationLogAndChangeNothing) {
    Rt().Destroy(effect->Owner());
    // The destroyed object leaves at the end of the frame; until then the instance could still be
    // found.
    Step();
    ASSERT_EQ(GuiEffect::Instance(), nullptr);
    const int owner = 0;
    GuiEffect::GrayEffect(button->Owner(), &owner);
    GuiEffect::Desaturate(button->Owner(), &owner, true, nullptr);
    // One line for each refused call, naming the effect and the object. The button keeps its
    // colour and gets no record.
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "there is no GuiEffect in the scene; the grey effect of \"Button\""),
              1);
    EXPECT_EQ(CountLogged(engine::LogType::Error,
                          "there is no GuiEffect in the scene; the desaturation of \"Button\""),
              1);
    EXPECT_EQ(button->GetColor(), kRed);
    EXPECT_EQ(button->Owner().GetComponent<GuiEffectState>(), nullptr);
    // A desaturation with its own material needs no instance.
    engine::Material& custom = MakeMaterial("Custom");
    // The flag picks the direction: true enters the owner with the given material, false takes the
    // same owner out again.
    GuiEffect::DesaturateEnable(true, button->Owner(), &owner, false, &custom);
    EXPECT_EQ(button->GetMaterial(), &custom);
    GuiEffect::DesaturateEnable(false, button->Owner(), &owner, false, &custom);
    EXPECT_EQ(button->GetMaterial(), own);
}

TEST_F(GuiEffectTest, ASecondGuiEffectRemovesItselfAndTheInstanceGoesWithItsObject) {
    Step();
    EXPECT_EQ(GuiEffect::Instance(), effect);
    engine::SceneObject& second = Rt().CreateObject("Second");
    second.AddComponent<GuiEffect>();
    Step();
    // The whole object goes, not just the extra component, and the first instance keeps its place.
    EXPECT_EQ(Rt().Scenes().Find("Second"), nullptr);
    EXPECT_EQ(GuiEffect::Instance(), effect);
    Rt().Destroy(effect->Owner());
    Step();
    EXPECT_EQ(GuiEffect::Instance(), nullptr);
    Rt().CreateObject("Third").AddComponent<GuiEffect>();
    // Checked without a Step: a new GuiEffect is the instance as soon as it is added, once the
    // earlier one has given up the place.
    EXPECT_NE(GuiEffect::Instance(), nullptr);
}

class SlideTest : public GuiEffectTest {
protected:
    // The routine runs on the effect and not on the panel, so a test can destroy a panel while its
    // routine still has a host.
    engine::RoutineHandle Start(float time) {
        return engine::StartRoutine(
            *effect, GuiEffect::AnimateSlide(panel(), {100.0f, 0.0f}, time, [this] { ++done; }));
    }
    engine::ui::RectTransform& panel() {
        return static_cast<engine::ui::RectTransform&>(button->Owner().GetTransform());
    }
    int done = 0;
};

TEST_F(SlideTest, APanelSlidesByTheShareOfTimePassedAndIsPlacedTheFrameAfterTheEnd) {
    // Sets the frame time before the slide starts, because the slide moves within the starting
    // call. 0.25 s of 0.5 s is half the way, so x is 50 at once; the next step makes it the whole
    // way, 100.
    Step(0.25f);
    Start(0.5f);
    EXPECT_FLOAT_EQ(panel().AnchoredPosition().x, 50.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(panel().AnchoredPosition().x, 100.0f);
    Step(0.25f);
    // Arriving is not yet the end. One step after x reached 100 done is still 0, and the step
    // after that calls it. The extra frames then show that it is called only once.
    EXPECT_EQ(done, 0);
    Step(0.25f);
    EXPECT_EQ(done, 1);
    RunFrames(3);
    EXPECT_EQ(done, 1);
}

TEST_F(SlideTest, ASlideOfNoTimeOrABadTimeGoesToTheTargetAtOnce) {
    // Before any frame the frame time is 0 too: 0 / 0 must not reach the position.
    Start(0.0f);
    EXPECT_EQ(panel().AnchoredPosition(), glm::vec2(100.0f, 0.0f));
    EXPECT_EQ(done, 1);
    // Moved back so that arriving at the target again is the work of the second slide. That one is
    // refused with an error line but still places the panel and calls done, which brings the count
    // to 2.
    panel().SetAnchoredPosition({0.0f, 0.0f});
    Start(NAN);
    EXPECT_EQ(panel().AnchoredPosition(), glm::vec2(100.0f, 0.0f));
    EXPECT_EQ(done, 2);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused slide time nan"), 1);
}

TEST_F(SlideTest, ASlideWhosePanelIsDestroyedEndsWithoutCallingDone) {
    // Gives the slide a frame time of a tenth of its one second, so it is still under way when its
    // panel is destroyed.
    Step(0.1f);
    engine::ui::Image& other = MakeImage(*canvas, "Other", {0, 0}, {10, 10});
    auto& rect = static_cast<engine::ui::RectTransform&>(other.Owner().GetTransform());
    engine::StartRoutine(*effect,
                         GuiEffect::AnimateSlide(rect, {10.0f, 10.0f}, 1.0f, [this] { ++done; }));
    Rt().Destroy(other.Owner());
    // Three seconds in all, well past the end of the slide, so a call to done that was merely late
    // would be counted too.
    RunFrames(30, 0.1f);
    EXPECT_EQ(done, 0);
}

TEST_F(GuiEffectTest, ASaturatedSpriteGivesItsImageAnOwnDesaturatingCopyUntilItIsDestroyed) {
    // Starts at 0 so that a 1 written into the shared material instead of into the copy would be
    // noticed.
    own->SetFloat(engine::shader_property::kDesaturate, 0.0f);
    auto& sprite = button->Owner().AddComponent<Vessmark::Gui::SaturatedSprite>();
    sprite.saturatedImage = button;
    engine::ui::Image& bare = MakeImage(*canvas, "Bare", {0, 0}, {10, 10});
    // This image has no material to copy and still has to end up with a desaturating one.
    bare.Owner().AddComponent<Vessmark::Gui::SaturatedSprite>().saturatedImage = &bare;
    engine::SceneObject& empty = Rt().CreateObject("Empty");
    // With no image set the component logs one error naming its object, and the other two still do
    // their work.
    empty.AddComponent<Vessmark::Gui::SaturatedSprite>();
    Step();

    engine::Material* copy = button->GetMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, own);
    EXPECT_FLOAT_EQ(copy->GetFloat(engine::shader_property::kDesaturate), 1.0f);
    EXPECT_FLOAT_EQ(own->GetFloat(engine::shader_property::kDesaturate), 0.0f);
    ASSERT_NE(bare.GetMaterial(), nullptr);
    EXPECT_FLOAT_EQ(bare.GetMaterial()->GetFloat(engine::shader_property::kDesaturate), 1.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "SaturatedSprite on \"Empty\": no image"), 1);

    // Destroys only the component, so the image lives on. Its material becomes null and does not
    // go back to the one it had before.
    Rt().Destroy(sprite);
    Step();
    EXPECT_EQ(button->GetMaterial(), nullptr);
}

}  // namespace
}  // namespace effects_test

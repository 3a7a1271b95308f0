/*
 * Checks how mesh modifiers change a graphic's vertices and when they are run again. A counting
 * modifier shows that an image reuses its modified stream until the input or a modifier changes.
 * The draw list tests look for the mark on graphics with an active modifier, and the shadow test
 * calls the modifier directly on a hand-made quad.
 */
#include <gtest/gtest.h>

#include "engine/ui/image_geometry.h"
#include "engine/ui/mesh_modifier.h"
#include "engine/ui/shadow.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::UiVertexStream;

// Moves every vertex right by `shift` and counts its runs.
class CountingModifier : public engine::ui::MeshModifier {
public:
    void ModifyMesh(UiVertexStream& stream) override {
        ++runs;
        for (engine::ui::UiVertex& vertex : stream) {
            vertex.position.x += shift;
        }
    }
    // Goes through SetVertexSetting so that the change is noticed and the image runs its modifiers
    // again. Writing to the field alone would bypass that.
    void SetShift(float value) { SetVertexSetting(shift, value); }

    int runs = 0;
    float shift = 1.0f;
};

class MeshModifierTest : public testing_support::UiFixture {
protected:
    // Six vertices for one white quad, 10 high, with vertex 0 at x = 0 and vertex 1 at x = width.
    static UiVertexStream Quad(float width) {
        UiVertexStream stream;
        engine::ui::AppendQuad(stream, {{{0.0f, 0.0f}, {width, 10.0f}}}, engine::Color::White(), 0);
        return stream;
    }
};

TEST_F(MeshModifierTest, ModifiersRunInComponentOrderOnlyWhenTheStreamOrAModifierChanged) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& image = MakeImage(canvas, "Image", {0, 0}, {10, 10});
    auto& first = image.Owner().AddComponent<CountingModifier>();
    auto& second = image.Owner().AddComponent<CountingModifier>();
    second.SetShift(10.0f);

    const UiVertexStream quad = Quad(5.0f);
    // Both shifts add up on vertex 0: 0 + 1 + 10 = 11.
    EXPECT_EQ(image.ModifiedStream(quad)[0].position.x, 11.0f);
    // Same input and same settings, so the kept result is returned and the count stays at 1.
    image.ModifiedStream(quad);
    EXPECT_EQ(first.runs, 1);

    // A changed stream, a changed setting, a modifier switched off: each runs them again.
    image.ModifiedStream(Quad(6.0f));
    EXPECT_EQ(first.runs, 2);
    first.SetShift(2.0f);
    first.SetShift(2.0f);
    // 6 + 2 + 10 = 18. The two SetShift calls before it lead to one further run.
    EXPECT_EQ(image.ModifiedStream(Quad(6.0f))[1].position.x, 18.0f);
    EXPECT_EQ(second.runs, 3);
    second.SetEnabled(false);
    // The disabled modifier is skipped, leaving 6 + 2 = 8, while the first one runs again because
    // the set of active modifiers changed.
    EXPECT_EQ(image.ModifiedStream(Quad(6.0f))[1].position.x, 8.0f);
    EXPECT_EQ(first.runs, 4);
    EXPECT_EQ(second.runs, 3);
    first.SetEnabled(false);
    // With no active modifier the stream comes out as it went in.
    EXPECT_EQ(image.ModifiedStream(Quad(6.0f)), Quad(6.0f));
}

TEST_F(MeshModifierTest, OnlyGraphicsWithAnActiveModifierAreMarkedModifiedInTheDrawList) {
    engine::SceneObject& canvas = MakeCanvas("Canvas");
    engine::ui::Image& plain = MakeImage(canvas, "Plain", {0, 0}, {10, 10});
    engine::ui::Image& shadowed = MakeImage(canvas, "Shadowed", {20, 0}, {10, 10});
    auto& shadow = shadowed.Owner().AddComponent<engine::ui::Shadow>();
    Step();
    const auto find = [&](const engine::ui::Graphic& graphic) {
        for (const engine::ui::UiElement& element :
             Rt().Service<engine::ui::UiSystem>().DrawList().Elements()) {
            if (element.graphic == &graphic) {
                return element.modified;
            }
        }
        // Does not stop the test, so the lambda still has to return a value.
        ADD_FAILURE() << "not drawn";
        return false;
    };
    EXPECT_FALSE(find(plain));
    EXPECT_TRUE(find(shadowed));
    shadow.SetEnabled(false);
    Step();
    EXPECT_FALSE(find(shadowed));
}

TEST_F(MeshModifierTest, AShadowIsTheGraphicMovedAndColouredUnderneathIt) {
    auto& shadow = Rt().CreateObject("Label").AddComponent<engine::ui::Shadow>();
    shadow.SetEffectColor({1.0f, 0.0f, 0.0f, 0.5f});
    shadow.SetEffectDistance({3.0f, -2.0f});
    UiVertexStream stream = Quad(5.0f);
    // One vertex is made half transparent to show that the alphas are multiplied: 0.5 * 0.5 =
    // 0.25.
    stream[2].color.a = 0.5f;
    const UiVertexStream own = stream;
    shadow.ModifyMesh(stream);
    ASSERT_EQ(stream.size(), 12u);
    EXPECT_EQ(stream[0].position, own[0].position + glm::vec2(3.0f, -2.0f));
    EXPECT_EQ(stream[0].color, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
    EXPECT_FLOAT_EQ(stream[2].color.a, 0.25f);
    // The shadow's six vertices come first and the graphic's own follow unchanged. Triangles drawn
    // later lie on top, which puts the shadow underneath.
    EXPECT_EQ(UiVertexStream(stream.begin() + 6, stream.end()), own);

    shadow.SetEffectDistance({NAN, 0.0f});
    EXPECT_EQ(shadow.EffectDistance(), glm::vec2(3.0f, -2.0f));
}

}  // namespace

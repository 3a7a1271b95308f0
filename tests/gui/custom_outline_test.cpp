/*
 * Passes small vertex streams through the outline effect and compares what comes back. ModifyMesh
 * turns n vertices into 9 n: eight shifted and recoloured copies, then the graphic itself, which
 * is therefore drawn over them. The glint tints the graphic before the copies are made, so its
 * alpha carries over into the outline.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_vertex.h"
#include "gui/effects/custom_outline.h"
#include "tests/engine/ui/ui_test_support.h"

namespace {

using engine::ui::UiVertexStream;
using Vessmark::Gui::CustomOutline;

// Half alpha here against full alpha in the other two colours, so the alpha of a result shows
// which of them went into it.
constexpr engine::Color kWhiteHalf{1.0f, 1.0f, 1.0f, 0.5f};
constexpr engine::Color kEffect{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kGlint{1.0f, 1.0f, 0.0f, 1.0f};

class CustomOutlineTest : public testing_support::UiFixture {
protected:
    void SetUp() override {
        outline = &Rt().CreateObject("Label").AddComponent<CustomOutline>();
        outline->SetEffectColor(kEffect);
    }

    // `quads` quads side by side, each 10 x 20 from x = 30 i, y = 40.
    static UiVertexStream Quads(int quads) {
        // A quad is six vertices, which is why the checks below step and wrap by 6.
        UiVertexStream stream;
        for (int i = 0; i < quads; ++i) {
            engine::ui::AppendQuad(stream, {{{30.0f * i, 40.0f}, {10.0f, 20.0f}}}, kWhiteHalf, 7);
        }
        return stream;
    }

    CustomOutline* outline = nullptr;
};

TEST_F(CustomOutlineTest, AQuadBecomesEightOutlinePassesInTheirOrderAndThenItself) {
    outline->SetSize(2.0f);
    const UiVertexStream quad = Quads(1);
    UiVertexStream stream = quad;
    outline->ModifyMesh(stream);
    ASSERT_EQ(stream.size(), 54u);
    // At size 2 the corner copies move 2 on both axes and the straight ones 3 on one axis, corners
    // first.
    const glm::vec2 offsets[] = {{2, 2}, {2, -2}, {-2, 2}, {-2, -2},
                                 {0, 3}, {3, 0},  {-3, 0}, {0, -3}};
    for (std::size_t pass = 0; pass < 8; ++pass) {
        SCOPED_TRACE("pass " + std::to_string(pass));
        for (std::size_t v = 0; v < 6; ++v) {
            const engine::ui::UiVertex& made = stream[pass * 6 + v];
            EXPECT_EQ(made.position, quad[v].position + offsets[pass]);
            EXPECT_EQ(made.uv, quad[v].uv);
            EXPECT_EQ(made.texture, 7u);
            // With the graphic's alpha: the effect colour at the vertex's half alpha.
            EXPECT_EQ(made.color, (engine::Color{0.0f, 0.0f, 1.0f, 0.5f}));
        }
    }
    // Eight passes of six vertices take up the first 48.
    EXPECT_EQ(UiVertexStream(stream.begin() + 48, stream.end()), quad);

    // The outline now keeps the effect colour's own alpha of 1 instead of 1 * 0.5.
    outline->SetUseGraphicAlpha(false);
    stream = quad;
    outline->ModifyMesh(stream);
    EXPECT_EQ(stream[0].color, kEffect);
}

TEST_F(CustomOutlineTest, TheGlintTintsTheVerticesWithinItsWidthOfItsVertexInEveryQuad) {
    struct Case {
        int vertex;
        int width;
        std::set<std::size_t> tinted;
    };
    // Vertex numbers wrap round the quad: -1 is 5, 13 is 1, and INT_MIN is 4, because 2147483648
    // leaves 2 over and 6 - 2 is 4. The reach wraps too, so vertex 0 with width 1 tints 5, 0 and
    // 1. Width 0 tints the vertex alone and a negative width nothing. Two INT_MAX values must give
    // the whole quad, which a plain int sum of them would overflow.
    const std::vector<Case> cases = {
        {1, 1, {0, 1, 2}},
        {0, 1, {5, 0, 1}},
        {5, 0, {5}},
        {-1, 0, {5}},
        {13, 0, {1}},
        {2, 3, {0, 1, 2, 3, 4, 5}},
        {INT_MAX, INT_MAX, {0, 1, 2, 3, 4, 5}},
        {INT_MIN, 0, {4}},
        {2, -1, {}},
    };
    outline->SetGlintEffect(true);
    outline->SetGlintColor(kGlint);
    for (const Case& c : cases) {
        SCOPED_TRACE("vertex " + std::to_string(c.vertex) + " width " + std::to_string(c.width));
        outline->SetGlintVertex(c.vertex);
        outline->SetGlintWidth(c.width);
        UiVertexStream stream = Quads(2);
        outline->ModifyMesh(stream);
        ASSERT_EQ(stream.size(), 12u * 9u);
        // The graphic's own vertices come last.
        for (std::size_t i = 0; i < 12; ++i) {
            // i % 6 is the place within a quad, so both quads must show the same tint. Their own
            // vertices start at 8 * 12 = 96.
            const bool tinted = c.tinted.count(i % 6) == 1;
            EXPECT_EQ(stream[96 + i].color, tinted ? kGlint : kWhiteHalf) << "vertex " << i;
        }
        // The outline takes the glint's alpha with the graphic's.
        EXPECT_FLOAT_EQ(stream[0].color.a, c.tinted.count(0) == 1 ? 1.0f : 0.5f);
    }
}

TEST_F(CustomOutlineTest, ABadSizeIsRefusedAndTheLastGoodOneKept) {
    outline->SetSize(4.0f);
    outline->SetSize(INFINITY);
    EXPECT_FLOAT_EQ(outline->Size(), 4.0f);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "refused outline size inf"), 1);
}

}  // namespace

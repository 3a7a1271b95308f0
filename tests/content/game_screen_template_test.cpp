#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/game_screen_icons_grayscale_config.h"
#include "content/content.h"
#include "content/pools/gui_pool.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/sprite.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "gameplay/economy/c_ui_btn_grayscale.h"
#include "gameplay/grid/c_battle_grid.h"
#include "gameplay/grid/c_cell.h"
#include "gameplay/screens/game_screen.h"
#include "gui/safe_area/safe_area_fitter.h"
#include "tests/support/runtime_fixture.h"

namespace content_test {
namespace {

constexpr int kCells = 15;

class GameScreenTemplateTest : public testing_support::RuntimeFixture {
protected:
    void SetUp() override {
        content::RegisterContent(Rt());
        engine::SceneObject& poolObject = Rt().CreateObject("GuiPool");
        pool = &poolObject.AddComponent<engine::SpawnPool>();
        content::AddGuiTemplates(Rt().Assets(), *pool);
        auto* made = Rt().Assets().Load<engine::Template>("Gui/GameScreen");
        ASSERT_NE(made, nullptr);
        root = &made->Root();
        content = Child(*root, "SafeArea");
        ASSERT_NE(content, nullptr);
    }

    // Looks at direct children only and returns the first with that name, or null. Deeper parts
    // need one call per level, as with Price inside BuyMelee.
    const engine::SceneObject* Child(const engine::SceneObject& parent,
                                     const std::string& name) const {
        for (const engine::SceneObject* child : parent.Children()) {
            if (child->Name() == name) {
                return child;
            }
        }
        return nullptr;
    }
    // The rectangle in reference canvas units; the screen fills a 1080 x 1920 canvas.
    static engine::ui::Rect CanvasRect(const engine::SceneObject& object) {
        // Corners 0 and 2 are opposite each other, so their difference is the size: (10, 20) and
        // (110, 70) give a minimum of (10, 20) and a size of 100 x 50. This holds for rectangles
        // that are not rotated.
        const auto corners = engine::ui::AsRect(&object.GetTransform())->WorldCorners();
        return {{corners[0].x, corners[0].y},
                {corners[2].x - corners[0].x, corners[2].y - corners[0].y}};
    }
    // The comparisons are strict, so rectangles that only share an edge do not overlap: 0..200 and
    // 200..400 are apart.
    static bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y &&
               b.min.y < a.Max().y;
    }
    // The edges of the canvas count as inside, so a rectangle may touch the border.
    static bool Inside(const engine::ui::Rect& r) {
        return r.min.x >= 0 && r.min.y >= 0 && r.Max().x <= 1080 && r.Max().y <= 1920;
    }

    engine::SpawnPool* pool = nullptr;
    const engine::SceneObject* root = nullptr;
    // The screen's parts' parent.
    const engine::SceneObject* content = nullptr;
};

TEST_F(GameScreenTemplateTest, TheGuiPoolHandsOutTheScreenWithEveryPartWired) {
    EXPECT_EQ(pool->FindTemplate("GameScreen"), root);
    EXPECT_EQ(pool->DespawnedCount(*root), 1) << "preloaded once";
    const auto* screen = root->GetComponent<GameScreen>();
    ASSERT_NE(screen, nullptr);

    // The parts sit in a full-screen child that keeps them inside the screen's safe area.
    const auto& contentRect =
        static_cast<const engine::ui::RectTransform&>(content->GetTransform());
    EXPECT_EQ(contentRect.AnchorMin(), glm::vec2(0.0f, 0.0f));
    EXPECT_EQ(contentRect.AnchorMax(), glm::vec2(1.0f, 1.0f));
    EXPECT_EQ(contentRect.SizeDelta(), glm::vec2(0.0f, 0.0f));
    EXPECT_NE(content->GetComponent<Vessmark::Gui::SafeAreaFitter>(), nullptr);

    const engine::SceneObject* grid = Child(*content, "Grid");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(screen->grid.Get(), grid->GetComponent<CBattleGrid>());
    EXPECT_EQ(screen->gridBg.Get(), Child(*content, "GridBg"));
    EXPECT_EQ(&screen->meleeButton->Owner(), Child(*content, "BuyMelee"));
    EXPECT_EQ(&screen->rangeButton->Owner(), Child(*content, "BuyRange"));
    EXPECT_EQ(&screen->fightButton->Owner(), Child(*content, "Fight"));
    EXPECT_EQ(screen->meleeCostText.Get(),
              Child(*Child(*content, "BuyMelee"), "Price")->GetComponent<engine::ui::Text>());
    EXPECT_EQ(screen->rangeCostText.Get(),
              Child(*Child(*content, "BuyRange"), "Price")->GetComponent<engine::ui::Text>());
    EXPECT_EQ(screen->meleeGrayscale->type, EBtnType::melee);
    EXPECT_EQ(screen->rangeGrayscale->type, EBtnType::range);
    EXPECT_EQ(screen->meleeGrayscale->priceTxt.Get(), screen->meleeCostText.Get());
    EXPECT_EQ(screen->rangeGrayscale->priceTxt.Get(), screen->rangeCostText.Get());
    for (const CUiBtnGrayscale* look :
         {screen->meleeGrayscale.Get(), screen->rangeGrayscale.Get()}) {
        EXPECT_TRUE(look->btnMain && look->btnIcon && look->btnCoinIcon);
    }

    // Drawn in sibling order: the dragged item above the cells and the buttons.
    const auto& children = content->Children();
    const auto index = [&](const char* name) {
        return std::find(children.begin(), children.end(), Child(*content, name)) -
               children.begin();
    };
    EXPECT_LT(index("GridBg"), index("Grid"));
    EXPECT_GT(index("DragContainer"), index("Grid"));
    EXPECT_GT(index("DragContainer"), index("BuyRange"));
    EXPECT_EQ(screen->grid->dragDropContainer->Owner().Name(), "DragContainer");
}

TEST_F(GameScreenTemplateTest, FifteenEmptyCellsInHierarchyOrderWithCentredContainers) {
    const engine::SceneObject* grid = Child(*content, "Grid");
    ASSERT_EQ(grid->ChildCount(), static_cast<std::size_t>(kCells));
    for (int i = 0; i < kCells; ++i) {
        SCOPED_TRACE(i);
        const engine::SceneObject* object = grid->Children()[static_cast<std::size_t>(i)];
        EXPECT_EQ(object->Name(), "Cell " + std::to_string(i));
        const auto* cell = object->GetComponent<CCell>();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->type, EWeaponType::none);
        EXPECT_EQ(cell->Level.Value(), 0);
        EXPECT_EQ(cell->dropBgImage.Get(), object->GetComponent<engine::ui::Image>());
        ASSERT_TRUE(cell->container);
        EXPECT_EQ(cell->container->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
        EXPECT_EQ(cell->container->Owner().Parent(), object);
        ASSERT_TRUE(cell->highlightRenderer);
        EXPECT_FALSE(cell->highlightRenderer->ActiveSelf());
    }
    // Cell 0 at the upper left, reading order; the centres the scripts that play the game tap.
    for (int i = 0; i < kCells; ++i) {
        const engine::ui::Rect rect = CanvasRect(*grid->Children()[static_cast<std::size_t>(i)]);
        EXPECT_EQ(rect.Center(), glm::vec2(140.0f + 200.0f * static_cast<float>(i % 5),
                                           840.0f - 200.0f * static_cast<float>(i / 5)))
            << i;
    }
}

TEST_F(GameScreenTemplateTest, ThePortraitLayoutFitsTheReferenceCanvasWithoutOverlaps) {
    std::vector<engine::ui::Rect> taps;
    const engine::SceneObject* grid = Child(*content, "Grid");
    for (const engine::SceneObject* cell : grid->Children()) {
        taps.push_back(CanvasRect(*cell));
    }
    for (const char* button : {"BuyMelee", "Fight", "BuyRange"}) {
        const engine::ui::Rect rect = CanvasRect(*Child(*content, button));
        EXPECT_LT(rect.Max().y, CanvasRect(*grid).min.y) << button << " sits below the grid";
        EXPECT_GE(rect.Width(), 200.0f) << button << " is easy to hit";
        taps.push_back(rect);
    }
    for (std::size_t a = 0; a < taps.size(); ++a) {
        EXPECT_TRUE(Inside(taps[a])) << a;
        for (std::size_t b = a + 1; b < taps.size(); ++b) {
            EXPECT_FALSE(Overlap(taps[a], taps[b])) << a << " and " << b;
        }
    }
    EXPECT_LT(CanvasRect(*grid).Max().y, 1920.0f / 2) << "the battle stays in view above";
}

TEST_F(GameScreenTemplateTest, EveryBuyButtonLookHasASprite) {
    const auto* looks =
        Rt().Assets().Load<GameScreenIconsGrayscaleConfig>("Config/GameScreenIconsGrayscaleConfig");
    ASSERT_NE(looks, nullptr);
    // Twelve names: button, icon and coin, each for melee and range, each in colour and in grey.
    // Pointers are listed so that the references are not copied.
    for (const AssetReference* name :
         {&looks->btnMeleeColored, &looks->btnRangeColored, &looks->iconMeleeColored,
          &looks->iconRangeColored, &looks->coinMeleeColored, &looks->coinRangeColored,
          &looks->btnMeleeGrayscale, &looks->btnRangeGrayscale, &looks->iconMeleeGrayscale,
          &looks->iconRangeGrayscale, &looks->coinMeleeGrayscale, &looks->coinRangeGrayscale}) {
        const auto* sprite = Rt().Assets().Load<engine::Sprite>(name->path);
        ASSERT_NE(sprite, nullptr) << name->path;
        // Loading alone is not enough, because a sprite can be found and still be empty.
        EXPECT_FALSE(sprite->Empty()) << name->path;
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

}  // namespace
}  // namespace content_test

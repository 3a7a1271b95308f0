/*
 * Follows pooled interface items from spawn to unspawn and back. The registry finds or makes the
 * pool for a template's root; the pool hands out instances marked with a PoolComponent, and that
 * mark later leads an item back to its pool. Items without a usable pool are destroyed instead.
 * The tests compare addresses, counts and liveness, and a journal records the spawn notifications
 * in order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/gui_pool/gui_pool_registry.h"
#include "common/gui_pool/ipoolable.h"
#include "common/gui_pool/pool.h"
#include "engine/core/resources.h"
#include "engine/ui/rect_transform.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::GuiPooling::GuiPoolRegistry;
using Vessmark::Common::GuiPooling::IPoolable;
using Vessmark::Common::GuiPooling::PoolableUtils;
using Vessmark::Common::GuiPooling::PoolComponent;

// Writes the notifications it receives to a shared journal. The pointer must be set before the
// first one arrives, as neither hook checks it.
class Entry : public engine::Behaviour, public IPoolable {
public:
    Entry() = default;
    Entry(const Entry&) = default;
    Entry& operator=(const Entry&) = default;
    std::vector<std::string>* journal = nullptr;
    void OnSpawn() override { journal->push_back(Owner().Name() + " spawn"); }
    void OnUnspawn() override { journal->push_back(Owner().Name() + " unspawn"); }
};

class GuiPoolTest : public testing_support::RuntimeFixture {
protected:
    engine::Template& MakeTemplate(const char* path, const char* name) {
        Rt().Assets().Register(path, std::make_unique<engine::Template>(name));
        engine::Template& made = *Rt().Assets().Load<engine::Template>(path);
        made.Root().ReplaceTransform<engine::ui::RectTransform>();
        // Set on the template, so that instances copied from it write to the same journal.
        made.Root().AddComponent<Entry>().journal = &journal;
        return made;
    }

    GuiPoolTest() : row(MakeTemplate("Gui/Row", "Row")), card(MakeTemplate("Gui/Card", "Card")) {}

    // Declared before the templates because members are built in this order, and making a template
    // takes the journal's address.
    std::vector<std::string> journal;
    engine::Template& row;
    engine::Template& card;
};

TEST_F(GuiPoolTest, SpawningFromANewPoolMakesOneInstanceThatComesBackNextTime) {
    engine::SceneObject& first = GuiPoolRegistry::Spawn(row.Root());
    EXPECT_TRUE(first.ActiveSelf());
    ASSERT_NE(first.GetComponent<PoolComponent>(), nullptr);
    // The first spawn creates an instance on demand, which counts as spawned and not as free.
    EXPECT_EQ(GuiPoolRegistry::GetPool(row.Root()).SpawnedCount(), 1);
    EXPECT_EQ(GuiPoolRegistry::GetPool(row.Root()).FreeCount(), 0);
    GuiPoolRegistry::Unspawn(first);
    EXPECT_FALSE(first.ActiveSelf());
    // The same address shows that the returned instance is reused and no second one is made.
    EXPECT_EQ(&GuiPoolRegistry::Spawn(row.Root()), &first);
}

TEST_F(GuiPoolTest, AnInstanceOfAnotherPoolIsLeftAlone) {
    engine::SceneObject& rowItem = GuiPoolRegistry::Spawn(row.Root());
    // The card pool did not make this item, so it must neither hide it nor touch the row pool's
    // count.
    GuiPoolRegistry::GetPool(card.Root()).Unspawn(rowItem);
    EXPECT_TRUE(rowItem.ActiveSelf());
    EXPECT_EQ(GuiPoolRegistry::GetPool(row.Root()).SpawnedCount(), 1);
}

TEST_F(GuiPoolTest, UnspawningWhatNoPoolMadeDestroysIt) {
    engine::SceneObject& loose = Rt().CreateObject("Loose");
    // Loose never came from a pool, so there is nowhere to return it. The Ref shows its
    // destruction once the frame is stepped.
    const engine::Ref<engine::SceneObject> held(loose);
    GuiPoolRegistry::Unspawn(loose);
    Step();
    EXPECT_FALSE(held);
}

TEST_F(GuiPoolTest, SpawnInParentPlacesAtTheIdentityPoseAndCanCopyTheOffsets) {
    auto* templateRect = engine::ui::AsRect(&row.Root().GetTransform());
    templateRect->SetAnchorMin({0, 0});
    templateRect->SetAnchorMax({1, 1});
    templateRect->SetOffsetMin({4, 5});
    templateRect->SetOffsetMax({-6, -7});
    engine::SceneObject& list = Rt().CreateObject("List");
    // Moving the list away from the origin exposes a spawn that keeps the world position, which
    // would give a local x of -100.
    list.GetTransform().SetPosition({100, 0, 0});
    auto& pool = GuiPoolRegistry::GetPool(row.Root());
    Entry* plain = pool.SpawnInParent<Entry>(list.GetTransform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->Owner().Parent(), &list);
    EXPECT_EQ(plain->GetTransform().LocalPosition(), glm::vec3(0, 0, 0));
    EXPECT_EQ(plain->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    // The first item is still in use, so this is a second instance; the flag asks for the
    // template's offsets.
    Entry* fitted = pool.SpawnInParent<Entry>(list.GetTransform(), true);
    auto* rect = engine::ui::AsRect(&fitted->GetTransform());
    EXPECT_EQ(rect->OffsetMin(), glm::vec2(4, 5));
    EXPECT_EQ(rect->OffsetMax(), glm::vec2(-6, -7));
}

TEST_F(GuiPoolTest, AMarkThatOutlivesItsPoolDestroysItsObject) {
    engine::SceneObject& item = GuiPoolRegistry::Spawn(row.Root());
    // Detached first, so that destroying the registry's object cannot take the item along with it.
    item.SetParent(nullptr);
    const engine::Ref<engine::SceneObject> held(item);
    auto* registry = Rt().Scenes().FindFirstOfType<GuiPoolRegistry>(true);
    ASSERT_NE(registry, nullptr);
    Rt().DestroyImmediate(registry->Owner());
    ASSERT_TRUE(held);
    EXPECT_EQ(item.GetComponent<PoolComponent>()->OwnerPool(), nullptr);
    // With its pool gone the mark has nowhere to return the item and destroys it, which takes
    // effect at the next step.
    item.GetComponent<PoolComponent>()->Unspawn();
    Step();
    EXPECT_FALSE(held);
}

TEST_F(GuiPoolTest, PoolableUtilsTellEveryPartInHierarchyOrderInactiveOnesIncluded) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    root.AddComponent<Entry>().journal = &journal;
    engine::SceneObject& child = root.CreateChild("Child");
    child.AddComponent<Entry>().journal = &journal;
    // An inactive part must still be told, or it would miss its set-up and clean-up. No pool is
    // involved here; the notifications go straight down from the given root.
    child.SetActive(false);
    PoolableUtils::NotifySpawn(root);
    PoolableUtils::NotifyUnspawn(root);
    EXPECT_THAT(journal, ::testing::ElementsAre("Root spawn", "Child spawn", "Root unspawn",
                                                "Child unspawn"));
}

}  // namespace

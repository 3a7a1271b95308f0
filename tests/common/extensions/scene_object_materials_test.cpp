// Run-time material copies are destroyed with or without their objects; shared ones stay.
#include <gtest/gtest.h>

#include <string>

#include "common/extensions/scene_object_extensions.h"
#include "engine/graphics/asset_store.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Vessmark::Common::Extensions::SceneObjectExtensions;

// Sets up renderers on one shared material, so a test can ask for private copies and see which
// materials outlive the clean-up.
class SceneObjectMaterialsTest : public testing_support::RuntimeFixture {
protected:
    engine::Material& Make(std::string name) {
        return Rt().Service<engine::AssetStore>().Make<engine::Material>(std::move(name));
    }
    engine::MeshRenderer& Renderer(engine::SceneObject& object, engine::Material& material) {
        auto& renderer = object.AddComponent<engine::MeshRenderer>();
        // Assigning the shared material makes no copy; that happens when a test calls GetMaterial.
        renderer.SetSharedMaterial(&material);
        return renderer;
    }

    engine::Material& shared = Make("Stone");
};

TEST_F(SceneObjectMaterialsTest, CopiesGoAtOnceSharedMaterialsStay) {
    engine::SceneObject& root = Rt().CreateObject("Root");
    engine::MeshRenderer& own = Renderer(root, shared);
    // The Ref observes the copy without keeping it alive, so it turns false as soon as the copy is
    // destroyed.
    const engine::Ref<engine::Material> ownCopy = own.GetMaterial();
    engine::SceneObject& child = root.CreateChild("Child");
    engine::MeshRenderer& childRenderer = Renderer(child, shared);
    // This material is made in the same way as Moss; the "(Clone)" ending is what marks it as a
    // run-time copy.
    engine::Material& clone = Make("Stone(Clone)");
    engine::Material& plain = Make("Moss");
    childRenderer.SetSharedMaterials({&clone, &plain, &shared});
    engine::SceneObject& hidden = root.CreateChild("Hidden");
    const engine::Ref<engine::Material> hiddenCopy = Renderer(hidden, shared).GetMaterial();
    hidden.SetActive(false);

    // The expected name is checked first, as the clean-up goes by such endings to tell copies from
    // shared materials.
    ASSERT_EQ(ownCopy->Name(), "Stone (Instance)");
    SceneObjectExtensions::ClearMaterials(root);
    EXPECT_FALSE(ownCopy);
    // The slot of a destroyed copy is emptied, not removed, so the others keep their indices.
    EXPECT_EQ(childRenderer.SharedMaterials()[0], nullptr);
    EXPECT_EQ(childRenderer.SharedMaterials()[1], &plain);
    EXPECT_EQ(childRenderer.SharedMaterials()[2], &shared);
    EXPECT_TRUE(hiddenCopy) << "inactive descendants are not searched";
    EXPECT_TRUE(shared.IsAlive());
}

TEST_F(SceneObjectMaterialsTest, ARendererWithoutACopyKeepsDrawingWithItsSharedMaterial) {
    engine::SceneObject& object = Rt().CreateObject("Rock");
    engine::MeshRenderer& renderer = Renderer(object, shared);
    // Counted after the renderer is set up, so that a copy made during clean-up would show.
    // Reaching the material through GetMaterial would create one here.
    const std::size_t assets = Rt().Service<engine::AssetStore>().Count();
    SceneObjectExtensions::ClearMaterials(object);
    SceneObjectExtensions::ClearSharedMaterials(object);
    EXPECT_EQ(renderer.SharedMaterial(), &shared);
    EXPECT_EQ(Rt().Service<engine::AssetStore>().Count(), assets) << "no copy made to be destroyed";
}

TEST_F(SceneObjectMaterialsTest, DestroyWithMaterialsTakesTheCopyAtOnceAndTheObjectAtTheFrameEnd) {
    engine::SceneObject& object = Rt().CreateObject("Crate");
    const engine::Ref<engine::SceneObject> alive = &object;
    const engine::Ref<engine::Material> copy = Renderer(object, shared).GetMaterial();
    SceneObjectExtensions::DestroyWithMaterials(object);
    EXPECT_FALSE(copy);
    // The copy is already gone while the object still exists; objects destroyed in the normal way
    // last until Step ends the frame.
    EXPECT_TRUE(alive);
    Step();
    EXPECT_FALSE(alive);
    // Another object may draw with the shared material, so it must survive.
    EXPECT_TRUE(shared.IsAlive());
}

}  // namespace

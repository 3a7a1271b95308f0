/*
 * Builds the GUI that the tests in this directory run against and offers helpers to read its
 * state. GuiFixture fills the GUI pool with templates, hands both pools to MPool, then brings up
 * MGui, so the order of its constructor matters. Tests show controllers by class, which is why
 * each test screen is a type of its own even when it adds nothing. StackNames and RootChildren
 * turn the stack and the hierarchy into plain names that can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/pool/spawn_pool.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "gui/gui_controller.h"
#include "gui/mgui.h"
#include "gui/modal.h"
#include "gui/static_canvas.h"
#include "tests/gui/gui_root.h"
#include "tests/support/runtime_fixture.h"

namespace gui_tests {

using Vessmark::Gui::DisplayMode;
using Vessmark::Gui::GuiController;
using Vessmark::Gui::GuiControllerBase;
using Vessmark::Gui::MGui;

// A controller that opens and closes without animation unless a test asks for one, and counts
// the runs of Init.
class TestScreen : public GuiController {
public:
    // Without animation, Show and Close finish inside the call, so tests can check the result
    // without running frames.
    TestScreen() { SetAnimationType(AnimationType::None); }
    TestScreen(const TestScreen&) = default;
    TestScreen& operator=(const TestScreen&) = default;

    int inits = 0;

protected:
    // Returns a task that is already complete, so nothing is left waiting after Show.
    engine::Task<> Init() override {
        ++inits;
        return engine::CompletedTask();
    }
};

class GameScreen final : public TestScreen {};
class GameEndScreen final : public TestScreen {};
class TopPanel final : public TestScreen {};
class RateUsScreen final : public TestScreen {};
class DialogA final : public TestScreen {};
class DialogB final : public TestScreen {};
class CheatsScreen final : public TestScreen {};
// Deliberately given no template by the fixture, which makes showing it the failure case.
class NoTemplateScreen final : public TestScreen {};

// The main scene's GUI, built as the content does: the two pools, the pool manager, MGui with
// the static canvas and its fade layer, and a template per test screen in "GuiPool".
class GuiFixture : public testing_support::RuntimeFixture {
protected:
    GuiFixture() {
        engine::SceneObject& effects = Rt().CreateObject("SpawnPool");
        effects.AddComponent<engine::SpawnPool>();
        engine::SceneObject& screens = Rt().CreateObject("GuiPool");
        // Kept inactive until every template is added, so the pool starts up with its full list.
        screens.SetActive(false);
        pool = &screens.AddComponent<engine::SpawnPool>();
        AddScreen<GameScreen>("GameScreen");
        AddScreen<GameEndScreen>("GameEndScreen");
        AddScreen<TopPanel>("TopPanel");
        AddScreen<RateUsScreen>("RateUsScreen");
        AddScreen<DialogA>("DialogA");
        AddScreen<DialogB>("DialogB");
        AddScreen<CheatsScreen>("CheatsScreen");
        AddModal();
        screens.SetActive(true);

        engine::SceneObject& managers = Rt().CreateObject("Managers");
        // MPool must know both pools before it becomes active, hence the late activation below.
        managers.SetActive(false);
        auto& mpool = managers.AddComponent<Vessmark::Common::MPool>();
        mpool.SetSpawnPool(effects.GetComponent<engine::SpawnPool>());
        mpool.SetGUIPool(pool);

        const GuiRoot root = BuildGuiRoot(Rt(), kRootOrder);
        fade = root.fade;
        staticCanvas = root.staticCanvas;
        gui = root.gui;

        // Managers comes first: MGui initialises only after MPool has registered, and the check
        // below expects it to be resolvable straight after activation.
        managers.SetActive(true);
        root.object->SetActive(true);
        EXPECT_EQ(Vessmark::Common::Managers::Resolve<MGui>(), gui);
    }

    template <class T>
    void AddScreen(const char* name) {
        // The name has to equal the class name, since templates are looked up by the last part of
        // it, as GuiFactory::TemplateName returns it. GameScreen is thus registered as
        // "Gui/GameScreen".
        const std::string path = std::string("Gui/") + name;
        Rt().Assets().Register(path, std::make_unique<engine::Template>(name));
        engine::Template& made = *Rt().Assets().Load<engine::Template>(path);
        made.Root().ReplaceTransform<engine::ui::RectTransform>();
        auto& group = made.Root().AddComponent<engine::ui::CanvasGroup>();
        made.Root().AddComponent<T>().SetCanvasGroup(&group);
        // The 1 asks the pool to preload one instance, so the first show finds one ready; a second
        // one open at the same time has to be made on demand.
        pool->AddTemplate(made.Root(), 1);
    }

    void AddModal() {
        Rt().Assets().Register("Gui/Modal", std::make_unique<engine::Template>("Modal"));
        engine::Template& made = *Rt().Assets().Load<engine::Template>("Gui/Modal");
        made.Root().ReplaceTransform<engine::ui::RectTransform>();
        made.Root().AddComponent<engine::ui::Button>();
        made.Root().AddComponent<Vessmark::Gui::Modal>();
        pool->AddTemplate(made.Root(), 1);
    }

    // The controllers in the stack, bottom first, as their class names.
    std::vector<std::string> StackNames() const {
        std::vector<std::string> names;
        for (GuiControllerBase* c : gui->GetAll<GuiControllerBase>()) {
            // typeid on the dereferenced pointer yields the class of the actual object, so a
            // screen is listed as "GameScreen" and not as its base.
            names.emplace_back(engine::NamesOf(typeid(*c)).shortName);
        }
        return names;
    }

    // The root's children, first to last, by object name.
    std::vector<std::string> RootChildren() const {
        std::vector<std::string> names;
        for (engine::SceneObject* child : gui->Root()->Owner().Children()) {
            names.push_back(child->Name());
        }
        return names;
    }

    // The step lies between key down and key up, so the press is handled in that frame and the key
    // is free again for the next call.
    void PressBack() {
        Rt().Service<engine::input::Input>().FeedKeyDown(engine::input::Key::Back);
        Step();
        Rt().Service<engine::input::Input>().FeedKeyUp(engine::input::Key::Back);
    }

    // Not zero, so that an absolute canvas order, such as 12, cannot be mistaken for the relative
    // order 2 it comes from.
    static constexpr int kRootOrder = 10;
    // These pointers do not own anything: the objects belong to the runtime and are filled in by
    // the constructor.
    engine::SpawnPool* pool = nullptr;
    engine::ui::CanvasGroup* fade = nullptr;
    Vessmark::Gui::StaticCanvas* staticCanvas = nullptr;
    MGui* gui = nullptr;
};

}  // namespace gui_tests

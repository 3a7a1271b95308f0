/*
 * Checks how a script's object paths are resolved against a live scene hierarchy. Each path text
 * first goes through the script parser as the target of a tap line, and the parsed path is then
 * looked up among the runtime's scenes, so splitting and searching are tested together. Matches
 * are compared by address, so an object of the same name elsewhere does not pass, and null stands
 * for no match.
 */
#include <gtest/gtest.h>

#include <string>

#include "apps/script/object_path.h"
#include "apps/script/script.h"
#include "engine/core/scene_object.h"
#include "tests/support/runtime_fixture.h"

namespace {

using engine::SceneObject;

// The quotes around the text keep a name with a space in one argument; a text that itself holds a
// quote would not parse. On a parse error the test is marked failed and an empty path goes back,
// because ASSERT cannot be used in a function that returns a value.
script::ObjectPath PathOf(const std::string& text) {
    script::ParsedScript parsed = script::ParseScriptText("tap \"" + text + "\"");
    EXPECT_TRUE(parsed.script.has_value()) << parsed.error;
    return parsed.script ? parsed.script->actions.at(0).target : script::ObjectPath{};
}

class ObjectPathTest : public testing_support::RuntimeFixture {};

TEST_F(ObjectPathTest, FindsTheFirstObjectInHierarchyOrderWhoseNamesMatchTheEndOfItsPath) {
    SceneObject& menu = Rt().CreateObject("Menu");
    // Three objects are called Button. This one is first in hierarchy order, so the short paths
    // give it, while GameScreen/Panel/Button must pass it over because its grandparent is Menu.
    SceneObject& menuButton = menu.CreateChild("Panel").CreateChild("Button");
    SceneObject& game = Rt().CreateObject("GameScreen");
    SceneObject& fight = game.CreateChild("Fight");
    fight.SetActive(false);
    SceneObject& gameButton = game.CreateChild("Panel").CreateChild("Button");
    SceneObject& shop = Rt().CreateObject("GameScreen").CreateChild("Shop");
    SceneObject& gui = Rt().CreateObject("MGui");
    SceneObject& back = gui.CreateChild("StaticCanvas").CreateChild("Back");
    Rt().Scenes().KeepAcrossLoads(gui);
    SceneObject& keptMenu = Rt().CreateObject("Menu");
    SceneObject& extra = keptMenu.CreateChild("Extra");
    Rt().Scenes().KeepAcrossLoads(keptMenu);
    SceneObject& lateButton = Rt().CreateObject("Late").CreateChild("Button");
    SceneObject& copiedOk = Rt().CreateObject("Popup(Clone)").CreateChild("Ok");

    struct Case {
        const char* path;
        SceneObject* expected;
    };
    const Case cases[] = {
        {"Menu", &menu},
        {"Button", &menuButton},
        {"Panel/Button", &menuButton},
        {"GameScreen/Panel/Button", &gameButton},
        {"Late/Button", &lateButton},
        // Inactive objects are found, to be expected inactive.
        {"GameScreen/Fight", &fight},
        // A first name shared by two roots: the one that holds the rest of the path.
        {"GameScreen/Shop", &shop},
        // The kept objects come after the active scene's.
        {"StaticCanvas/Back", &back},
        {"MGui/StaticCanvas/Back", &back},
        {"Menu/Extra", &extra},
        // A template's copy answers to the template's name too.
        {"Popup/Ok", &copiedOk},
        {"Popup(Clone)/Ok", &copiedOk},
        {"Pop/Ok", nullptr},
        {"Nope", nullptr},
        {"Fight/Nope", nullptr},
        {"Button/Panel", nullptr},
        {"Menu/Button", nullptr},
        {"Shop/GameScreen", nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(script::FindObject(Rt().Scenes(), PathOf(c.path)), c.expected) << c.path;
    }
}

TEST_F(ObjectPathTest, AnObjectDestroyedThisFrameIsNotFound) {
    SceneObject& first = Rt().CreateObject("Panel");
    SceneObject& second = Rt().CreateObject("Panel");
    // No frame is stepped between the destruction and the lookup, so the search itself has to pass
    // over the first Panel and reach the second.
    Rt().DestroyImmediate(first);
    EXPECT_EQ(script::FindObject(Rt().Scenes(), PathOf("Panel")), &second);
    Rt().DestroyImmediate(second);
    EXPECT_EQ(script::FindObject(Rt().Scenes(), PathOf("Panel")), nullptr);
}

}  // namespace

/*
 * Checks the names the engine derives from C++ types, once from a type given at compile time and
 * once from a live object. Short names drop namespaces, inside template arguments too, and
 * qualified names join them with dots.
 */
#include <gtest/gtest.h>

#include "engine/core/runtime.h"
#include "engine/core/type_name.h"
#include "tests/support/runtime_fixture.h"

namespace game::screens {
class GameScreen : public engine::Behaviour {};
template <class T>
class Holder {};
}  // namespace game::screens

namespace {

using TypeNameTest = testing_support::RuntimeFixture;

TEST_F(TypeNameTest, ShortAndQualifiedNames) {
    EXPECT_EQ(engine::ShortTypeName<game::screens::GameScreen>(), "GameScreen");
    EXPECT_EQ(engine::QualifiedTypeName<game::screens::GameScreen>(), "game.screens.GameScreen");
    EXPECT_EQ(engine::ShortTypeName<game::screens::Holder<game::screens::GameScreen>>(),
              "Holder<GameScreen>");
    EXPECT_EQ(engine::ShortTypeName<int>(), "int");
}

TEST_F(TypeNameTest, ObjectsNameTheirMostDerivedClass) {
    // Held through the base class, so the names must come from the object and not from the
    // reference's type.
    engine::Behaviour& screen = Rt().CreateObject("S").AddComponent<game::screens::GameScreen>();
    EXPECT_EQ(screen.ShortTypeName(), "GameScreen");
    EXPECT_EQ(screen.QualifiedTypeName(), "game.screens.GameScreen");
}

}  // namespace

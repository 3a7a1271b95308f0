/*
 * Checks where a ScriptableSingleton gets its instance: from an asset registered under the class
 * name, or from a default object when no usable asset exists. OnCreate marks the second path by
 * raising a counter, so the tests can tell a made instance from a loaded one. Assets must be
 * registered before the first call to Instance, and no instance may carry over from one test to
 * the next.
 */
#include "common/singletons/scriptable_singleton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace scriptable_singleton_test {

class Foldouts : public Vessmark::Common::ScriptableSingleton<Foldouts> {
public:
    std::vector<std::string> unfolded;
    int created = 0;

protected:
    void OnCreate() override {
        ++created;
        unfolded.push_back("root");
    }
};

class OtherAsset : public engine::Asset {};

}  // namespace scriptable_singleton_test

namespace {

using scriptable_singleton_test::Foldouts;
using ScriptableSingletonTest = testing_support::RuntimeFixture;

TEST_F(ScriptableSingletonTest, WithoutAnAssetMakesOneDefaultInstanceQuietly) {
    Foldouts& first = Foldouts::Instance();
    Foldouts& second = Foldouts::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.created, 1);
    EXPECT_EQ(first.unfolded, std::vector<std::string>{"root"});
    // A missing asset is a normal case and logs nothing, unlike an asset of the wrong class.
    EXPECT_TRUE(Logged().empty());
}

TEST_F(ScriptableSingletonTest, UsesTheAssetNamedAfterTheClass) {
    auto asset = std::make_unique<Foldouts>();
    // The raw pointer is taken before the move because asset is null afterwards; it serves to
    // compare identity.
    Foldouts* registered = asset.get();
    Rt().Assets().Register("Foldouts", std::move(asset));
    EXPECT_EQ(&Foldouts::Instance(), registered);
    // OnCreate is skipped for a registered asset, so its stored values are not overwritten by
    // defaults.
    EXPECT_EQ(registered->created, 0);
}

TEST_F(ScriptableSingletonTest, AnAssetOfAnotherClassUnderTheNameGivesTheDefault) {
    Rt().Assets().Register("Foldouts", std::make_unique<scriptable_singleton_test::OtherAsset>());
    EXPECT_EQ(Foldouts::Instance().created, 1);
    EXPECT_EQ(CountLogged(engine::LogType::Error, "Foldouts"), 1);
}

}  // namespace

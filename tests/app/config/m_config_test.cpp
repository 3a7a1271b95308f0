/*
 * Checks which assets the config manager insists on before it registers itself with the manager
 * registry. A helper builds the manager with a chosen set of assets, and the tests then read the
 * registry and the logged errors, whose order counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/m_config.h"
#include "common/managers/managers.h"
#include "tests/app/app_fixture.h"

namespace app_test {
namespace {

class MConfigTest : public AppFixture {
protected:
    MConfig& AddConfig(bool withCore, bool withLevels) {
        engine::SceneObject& object = Rt().CreateObject("MConfig");
        // The object stays inactive while the component is added and its fields are filled, so the
        // enable that checks them runs at the later SetActive(true). On an active object that
        // check would come before the assets are set.
        object.SetActive(false);
        MConfig& config = object.AddComponent<MConfig>();
        if (withCore) {
            config._coreConfig = &RegisterAsset<CoreConfig>("Config/CoreConfig");
        }
        if (withLevels) {
            config._levelsConfig = &RegisterAsset<LevelsConfig>("Config/LevelsConfig");
        }
        object.SetActive(true);
        return config;
    }
};

TEST_F(MConfigTest, WithBothAssetsItRegistersInsideItsEnable) {
    MConfig& config = AddConfig(true, true);
    EXPECT_EQ(Vessmark::Common::Managers::Resolve<MConfig>(), &config);
    EXPECT_NE(config.Core(), nullptr);
    EXPECT_NE(config.Levels(), nullptr);
    // No economy asset was given, yet the manager registered and logged nothing, so that one is
    // optional.
    EXPECT_EQ(config.Economy(), nullptr);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MConfigTest, MissingAssetsAreReportedInOrderAndItNeverRegisters) {
    AddConfig(false, false);
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{"CoreConfig is not stated", "LevelsConfig is not stated",
                                        "Couldn't initialize due to errors"}));
    EXPECT_EQ(Vessmark::Common::Managers::Resolve<MConfig>(), nullptr);
}

TEST_F(MConfigTest, OneMissingAssetGivesTwoLines) {
    AddConfig(true, false);
    EXPECT_EQ(Errors(), (std::vector<std::string>{"LevelsConfig is not stated",
                                                  "Couldn't initialize due to errors"}));
    EXPECT_EQ(Vessmark::Common::Managers::Resolve<MConfig>(), nullptr);
}

}  // namespace
}  // namespace app_test

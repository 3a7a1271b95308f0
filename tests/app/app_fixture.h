#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/data/m_save_load.h"
#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/pool/mpool.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"
#include "engine/prefs/preferences.h"
#include "tests/support/runtime_fixture.h"

namespace app_test {

// A Runtime with the configuration assets registered as resources and helpers that place the
// application's managers, each on its own object.
class AppFixture : public testing_support::RuntimeFixture {
protected:
    template <class T>
    T& RegisterAsset(const std::string& path) {
        auto asset = std::make_unique<T>();
        T& registered = *asset;
        Rt().Assets().Register(path, std::move(asset));
        return registered;
    }

    // An MConfig with a core config and the given level list.
    MConfig& AddConfig(LevelsConfig& levels) {
        engine::SceneObject& object = Rt().CreateObject("MConfig");
        object.SetActive(false);
        MConfig& config = object.AddComponent<MConfig>();
        config._coreConfig = &RegisterAsset<CoreConfig>("Config/CoreConfig");
        config._levelsConfig = &levels;
        object.SetActive(true);
        return config;
    }

    template <class M>
    M& AddManager() {
        return Rt().CreateObject(std::string(engine::ShortTypeName<M>())).AddComponent<M>();
    }

    // An MPool with its two pools.
    Vessmark::Common::MPool& AddPoolManager() {
        engine::SceneObject& object = Rt().CreateObject("MPool");
        object.SetActive(false);
        auto& pool = object.AddComponent<Vessmark::Common::MPool>();
        pool.SetSpawnPool(&Rt().CreateObject("SpawnPool").AddComponent<engine::SpawnPool>());
        pool.SetGUIPool(&Rt().CreateObject("GuiPool").AddComponent<engine::SpawnPool>());
        object.SetActive(true);
        return pool;
    }

    // A level template "Levels/<name>" whose root carries CLevelData and one child.
    engine::Template& RegisterLevel(const std::string& name) {
        auto levelTemplate = std::make_unique<engine::Template>(name);
        levelTemplate->Root().AddComponent<CLevelData>();
        levelTemplate->Root().CreateChild("Player");
        engine::Template& registered = *levelTemplate;
        Rt().Assets().Register(MWorld::kLevelsPath + name, std::move(levelTemplate));
        return registered;
    }

    engine::PreferenceStore& Store() { return engine::Preferences(Rt()); }

    // The texts of the error lines logged so far, in order.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const auto& message : Logged()) {
            if (message.type == engine::LogType::Error) {
                errors.push_back(message.text);
            }
        }
        return errors;
    }
};

}  // namespace app_test

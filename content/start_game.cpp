/*
 * Takes the game from a content folder to its loading scene. Content, scenes and hooks are
 * registered before the first load, because that load may already need them; a failure is recorded
 * in AppCore and ends the start with false.
 */
#include "content/start_game.h"

#include <string>
#include <system_error>

#include "app/core/app_consts.h"
#include "app/core/app_core.h"
#include "common/log/vessmark_log.h"
#include "common/routines/coroutine_manager.h"
#include "content/content.h"
#include "content/scenes/scenes.h"
#include "engine/core/runtime.h"

namespace content {

bool StartGame(engine::Runtime& runtime, const std::filesystem::path& contentDirectory) {
    std::error_code error;
    // The error code keeps this check from throwing; a folder that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_directory(contentDirectory / "data", error)) {
        AppCore::FailStartup("the content folder \"" + contentDirectory.string() +
                             "\" is missing or has no data folder");
        return false;
    }
    RegisterContent(runtime, contentDirectory);
    engine::SceneManager& scenes = runtime.Scenes();
    scenes.Register(AppConsts::Loading, BuildLoaderScene);
    scenes.Register(AppConsts::GameProd, BuildGameProdScene);
    Vessmark::Common::VessmarkLog::InstallStartupHook(runtime);
    // Connected before the load below, so that the first scene's signal is not missed.
    scenes.AfterFirstSceneLoad.Connect([] { Vessmark::Common::CoroutineManager::Init(); });
    if (!scenes.Load(AppConsts::Loading)) {
        AppCore::FailStartup("the loader scene could not be loaded");
        return false;
    }
    return true;
}

}  // namespace content

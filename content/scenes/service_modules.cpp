/*
 * Adds the main scene's service objects. The modules that need settings go through AddModule,
 * which creates them switched off; they get their fields and are then switched on, so that work
 * done on enabling sees finished settings. Config assets come by path from the current runtime,
 * which must exist before the call.
 */
#include "content/scenes/service_modules.h"

#include <memory>
#include <string>

#include "app/quality/quality_config.h"
#include "app/quality/quality_manager.h"
#include "app/quality/quality_startup.h"
#include "app/quality/shaders_warm_up_helper.h"
#include "app/services/data_holder_modules.h"
#include "app/services/network_manager.h"
#include "app/services/offline_bonus.h"
#include "engine/camera/camera.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/shader_variant_collection.h"

namespace content {

namespace {

// Returns the module with its object still inactive; the caller must activate the owner after
// setting the fields, or the module stays off. The object is switched off before the component is
// added, so the component is never on an active object with its fields unset.
template <class T>
T& AddModule(engine::Scene& scene, const std::string& name) {
    engine::SceneObject& object = scene.CreateObject(name);
    object.SetActive(false);
    T& module = object.AddComponent<T>();
    return module;
}

// The first call registers a collection that has only a name; later calls return that same one.
engine::ShaderVariantCollection* SceneShaders(engine::Resources& resources) {
    const std::string path = "Shaders/SceneShaders";
    if (!resources.Has(path)) {
        auto shaders = std::make_unique<engine::ShaderVariantCollection>();
        shaders->SetName("SceneShaders");
        resources.Register(path, std::move(shaders));
    }
    return resources.Load<engine::ShaderVariantCollection>(path);
}

}  // namespace

void AddServiceModules(engine::Scene& scene) {
    engine::Runtime& runtime = *engine::Runtime::Current();

    // Draws nothing itself: until ImageEffects takes it over it only must not draw the scene a
    // second time.
    engine::SceneObject& qualityCamera = scene.CreateObject("QualityCamera");
    auto& effectsCamera = qualityCamera.AddComponent<engine::Camera>();
    // A zero mask matches no layer, and the Nothing flag keeps what is already on the target.
    effectsCamera.SetCullingMask(0);
    effectsCamera.SetClearFlags(engine::CameraClearFlags::Nothing);
    effectsCamera.SetDepth(1.0f);

    // Thresholds on the scale of the desktop rating (millions of operations a second): a
    // current desktop core scores several hundred and is rated "Ultra".
    auto& quality = AddModule<QualityManager>(scene, "QualityManager");
    // The bounds must rise for each level to keep a span of its own: 120 lies above 100 and below
    // 150, in the high one.
    quality._lowMaxScores = 50.0f;
    quality._mediumMaxScores = 100.0f;
    quality._highMaxScores = 150.0f;
    quality._qualityCamera = &qualityCamera;
    quality._qualityConfig = runtime.Assets().Load<QualityConfig>("Config/QualityConfig");
    quality.Owner().SetActive(true);
    // Comes after the manager has its fields and is active.
    scene.CreateObject("QualityStartup").AddComponent<QualityStartup>();

    auto& warmUp = AddModule<MShadersWarmUpHelper>(scene, "MShadersWarmUpHelper");
    warmUp.Shaders = SceneShaders(runtime.Assets());
    warmUp.Owner().SetActive(true);

    auto& network = AddModule<NetworkManager>(scene, "NetworkManager");
    network._timeout = 5.0f;
    network.Owner().SetActive(true);

    auto& bonus = AddModule<OfflineBonusX>(scene, "OfflineBonusX");
    bonus._config = runtime.Assets().Load<OfflineBonusConfig>("Config/OfflineBonusConfig");
    bonus.Owner().SetActive(true);

    // These three get no settings here, so they share one object and skip the inactive step.
    engine::SceneObject& holders = scene.CreateObject("ServiceModules");
    holders.AddComponent<MobileNotification>();
    holders.AddComponent<AdsManager>();
    holders.AddComponent<AttributionManualController>();
}

}  // namespace content

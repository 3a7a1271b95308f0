/*
 * Waits for the quality contract while enabled, then runs Setup at each change the quality manager
 * signals. Setup reads the engine's level index, not the manager's level, so the engine's level
 * has to be switched before the signal is raised.
 */
#include "app/quality/quality_dependent.h"

#include "app/quality/quality_manager.h"
#include "common/modules/container.h"
#include "engine/core/quality_settings.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

void QualityDependent::OnObjectEnabled() {
    _contractWait = Vessmark::Common::Modules::All().ResolveAsync<CQM>().Subscribe(
        [this](const std::shared_ptr<CQM>& contract) {
            qualityManager = contract->QualityManager.Value();
            if (qualityManager != nullptr) {
                // Enabling again assigns a new connection over the old one, so Setup is not
                // connected twice.
                _qualityChanged =
                    qualityManager->OnQualityChanged.ConnectScoped([this] { Setup(); });
            }
        });
}

// A wait that has not ended yet ends with the enabled period, so a dependent disabled before the
// quality module registers is never attached.
void QualityDependent::OnObjectDisabled() {
    _contractWait.Dispose();
}

// The connection outlives disabling, so a disabled dependent still follows quality changes; it
// ends only here.
void QualityDependent::OnObjectDestroyed() {
    _qualityChanged = {};
}

bool QualityDependent::IsHighQuality() const {
    // With a minimum of 2, index 1 gives false and index 2 gives true.
    return OwningRuntime().Service<engine::QualitySettings>().Index() >= _minQualityIndex;
}

void QualityDependent::Setup() {
    const bool on = IsHighQuality();
    if (engine::Behaviour* script = _heavyScript.Get()) {
        script->SetEnabled(on);
    }
    for (const auto& object : _heavyObjects) {
        if (object != nullptr) {
            object->SetActive(on);
        }
    }
}

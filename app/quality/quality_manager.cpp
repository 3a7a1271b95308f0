/*
 * Publishes itself through a contract when enabled, and on InitManager settles the quality level,
 * applies that level's record and attaches the render-target effect. The level comes from a pinned
 * value, a stored one or a measurement, in that order. It is then passed by name to both the
 * engine's levels and the configuration, so the names must agree in all three places.
 */
#include "app/quality/quality_manager.h"

#include <fmt/format.h>

#include "app/quality/device_rating.h"
#include "app/quality/image_effects.h"
#include "app/quality/quality_config.h"
#include "app/quality/quality_startup.h"
#include "common/log/vessmark_log.h"
#include "common/modules/container.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/log.h"
#include "engine/core/quality_settings.h"
#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/prefs/preferences.h"

using Vessmark::Common::VessmarkLog;

void QualityManager::OnObjectEnabled() {
    _contract = Vessmark::Common::Get<CQM>(*this);
    // Set before registering, so whoever is waiting for the contract finds the manager in it at
    // once.
    _contract->QualityManager = this;
    _registration = Vessmark::Common::Modules::All().Register(_contract);
}

void QualityManager::OnObjectDisabled() {
    _registration.Dispose();
}

void QualityManager::OnObjectDestroyed() {
    // The contract is cleared only while it still names this object, so a manager that has since
    // taken its place is not erased.
    if (_contract && _contract->QualityManager.Value() == this) {
        _contract->QualityManager = nullptr;
    }
}

void QualityManager::InitManager() {
    ReadQuality();
    ApplyGraphicSettings();
    VessmarkLog::Log(std::string("Quality level: ") + std::string(QualityName(_quality)));
    if (engine::SceneObject* camera = _qualityCamera.Get()) {
        // Added after ApplyGraphicSettings has filled the record, so the effect can read its
        // downsample from the start. An effect already on the camera is kept rather than doubled.
        if (camera->GetComponent<ImageEffects>() == nullptr) {
            camera->AddComponent<ImageEffects>();
        }
    }
}

// Only a measured level is written to the preferences. The workload is thus not timed again while
// a stored level can be read, and a pinned level leaves the stored choice untouched.
void QualityManager::ReadQuality() {
    engine::PreferenceStore& store = engine::Preferences(OwningRuntime());
    if (std::optional<Quality> pinned = OwningRuntime().Service<PinnedQuality>().quality) {
        _quality = *pinned;
    } else if (std::optional<Quality> stored = StoredQuality(store)) {
        _quality = *stored;
    } else {
        _quality = GetRecommendedQuality();
        store.SetInt(QualityFileName, static_cast<int>(_quality));
        store.Save();
    }
    // The engine's level is switched before the signal, because listeners such as QualityDependent
    // read the engine's index when it is raised.
    SetEngineQualityByName(QualityName(_quality));
    OnQualityChanged.Emit();
}

Quality QualityManager::GetRecommendedQuality() {
    const float score = OwningRuntime().Service<DeviceRatings>().Rating().RunAndMeasure();
    // The negated comparison also catches NaN. The score is passed on to RecommendedQuality in
    // either case, so a level is still returned.
    if (!(score > 0.0f)) {
        VessmarkLog::Log("Can't calculate Device Rating");
    } else {
        VessmarkLog::Log(fmt::format("Device Rating: {}", score));
    }
    return RecommendedQuality(score, {_lowMaxScores, _mediumMaxScores, _highMaxScores});
}

void QualityManager::ApplyGraphicSettings() {
    const std::string_view name = QualityName(_quality);
    const QualityData* record = nullptr;
    if (_qualityConfig != nullptr) {
        auto found = _qualityConfig->qualitySettingsDict.find(name);
        record = found == _qualityConfig->qualitySettingsDict.end() ? nullptr : &found->second;
    }
    if (record == nullptr) {
        OwningRuntime().Log().Error(fmt::format(
            "QualityConfig has no record for the quality level \"{}\"; the defaults are used",
            name));
    }
    // From here on the record holds a value, the defaults if need be, which makes the dereference
    // on the next line valid.
    _currentQualityData = record != nullptr ? *record : QualityData{};
    const int fps = static_cast<int>(_currentQualityData->GeneralTargetFps);
    VessmarkLog::Log(fmt::format("Target frame rate: {}", fps));
    auto& pacing = OwningRuntime().Service<engine::FramePacing>();
    pacing.SetTargetFrameRate(fps);
    pacing.SetVSyncCount(0);
}

// Saves the choice before announcing it, so the next ReadQuality finds it unless a level is
// pinned. As in ReadQuality, the engine's level changes before the signal.
void QualityManager::SetQuality(Quality quality) {
    _quality = quality;
    engine::PreferenceStore& store = engine::Preferences(OwningRuntime());
    store.SetInt(QualityFileName, static_cast<int>(_quality));
    store.Save();
    SetEngineQualityByName(QualityName(_quality));
    OnQualityChanged.Emit();
}

// Takes the index from the engine's own name table instead of from the enum value, so the two
// lists may differ in order or length. A name without a match changes nothing but is logged as an
// error.
void QualityManager::SetEngineQualityByName(std::string_view name) {
    const auto& names = engine::QualitySettings::kNames;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            OwningRuntime().Service<engine::QualitySettings>().SetIndex(static_cast<int>(i));
            return;
        }
    }
    OwningRuntime().Log().Error(
        fmt::format("No engine quality level is named \"{}\"; the level stays", name));
}

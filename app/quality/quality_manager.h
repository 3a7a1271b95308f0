#pragma once

#include <optional>

#include "app/quality/quality_data.h"
#include "app/quality/quality_rules.h"
#include "common/modules/contract.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/rx/disposable_group.h"
#include "engine/rx/observable_value.h"

class QualityConfig;

// What the users of the graphics quality see of it.
class IQualityManager {
public:
    virtual ~IQualityManager() = default;
    virtual Quality GetQuality() const = 0;
    // Empty until InitManager applied a record.
    virtual const std::optional<QualityData>& CurrentQualityData() const = 0;
    virtual void InitManager() = 0;
    virtual void SetQuality(Quality quality) = 0;
    // Raised after every change of level.
    engine::Signal<> OnQualityChanged;
};

// The graphics quality module's contract; its manager is null until the module is enabled and
// again once it is destroyed.
class CQM final : public Vessmark::Common::Contract<CQM> {
public:
    engine::rx::ObservableValue<IQualityManager*> QualityManager{nullptr};
};

// Chooses the device's quality level, keeps it under "qualitySettings", switches the engine's
// quality level of that name and applies the level's frame rate and render-target effect.
// Enabling only publishes CQM in Modules::All; InitManager does the rest, once.
class QualityManager final : public engine::Behaviour, public IQualityManager {
public:
    static constexpr const char* SettingsFileName = "graphicsSettings";
    static constexpr const char* QualityFileName = "qualitySettings";

    float _lowMaxScores = 0.0f;
    float _mediumMaxScores = 0.0f;
    float _highMaxScores = 0.0f;
    engine::Ref<engine::SceneObject> _qualityCamera;
    engine::Ref<QualityConfig> _qualityConfig;

    Quality GetQuality() const override { return _quality; }
    const std::optional<QualityData>& CurrentQualityData() const override {
        return _currentQualityData;
    }
    void InitManager() override;
    void SetQuality(Quality quality) override;
    Quality GetRecommendedQuality();
    void OverrideIOSGraphicsSettings(QualityData&) {}
    void Dispose() { _lifetimeDisposables.Clear(); }

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;
    void OnObjectDestroyed() override;

private:
    void ReadQuality();
    void ApplyGraphicSettings();
    void SetEngineQualityByName(std::string_view name);

    Quality _quality = Quality::Low;
    std::optional<QualityData> _currentQualityData;
    std::shared_ptr<CQM> _contract;
    engine::rx::Disposable _registration;
    engine::rx::DisposableGroup _lifetimeDisposables;
};

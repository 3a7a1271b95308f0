#pragma once

#include "app/look/color_scheme_config.h"
#include "app/look/color_scheme_rules.h"
#include "app/look/color_scheme_settings.h"
#include "common/managers/manager.h"
#include "engine/core/ref.h"
#include "engine/rx/observable_value.h"

class ColorSchemesConfig;
class MData;
class MGame;
class MWorld;

namespace engine {
class Light;
}

// Chooses the scene's colour scheme whenever a level has loaded, by the configured rule, and
// publishes it as CurrentScheme (BSColorScheme applies it). The scene's own look is captured
// once, at initialisation, for the schemes that keep a group as the scene made it.
//
// A missing configuration or light is an error line naming the field; the manager registers all
// the same, choosing no scheme without a configuration and leaving the light alone without a
// light. A configuration without schemes is an error line at each level load, and the scene
// keeps its look.
class MColorSchemes final : public Vessmark::Common::Manager<MColorSchemes> {
public:
    engine::Ref<ColorSchemesConfig> _schemesConfig;
    engine::Ref<engine::Light> _directionalLight;

    // Null until a scheme is chosen.
    engine::rx::ObservableValue<const ColorSchemeConfig*> CurrentScheme{nullptr};

    engine::Light* DirectionalLight() const { return _directionalLight.Get(); }
    const LightSettings& DefaultLightSettings() const { return _defaultLightSettings; }
    const EnvironmentLightSettings& DefaultEnvironmentLightSettings() const {
        return _defaultEnvironmentLightSettings;
    }
    const ShadowsSettings& DefaultShadowsSettings() const { return _defaultShadowsSettings; }
    const FogSettings& DefaultFogSettings() const { return _defaultFogSettings; }
    const ColorSchemeProgress& Progress() const { return _progress; }

protected:
    engine::Task<> ManagerInitialization() override;

private:
    void CaptureSceneLook();
    void OnLevelLoaded(bool loaded);
    void OnRoundEnded();

    ColorSchemeProgress _progress;
    engine::Ref<MData> _data;
    engine::Ref<MGame> _game;
    engine::Ref<MWorld> _world;
    LightSettings _defaultLightSettings;
    EnvironmentLightSettings _defaultEnvironmentLightSettings;
    ShadowsSettings _defaultShadowsSettings;
    FogSettings _defaultFogSettings;
};

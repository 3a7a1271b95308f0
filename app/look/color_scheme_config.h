#pragma once

#include <string>
#include <vector>

#include "app/look/color_scheme_settings.h"

// One colour scheme: for each of the four groups either the scene's own look (the use-default
// flag) or the scheme's settings, and the colours and materials of the tagged objects.
class ColorSchemeConfig {
public:
    // Shown in the log line of a change.
    std::string name = "New color scheme";

    bool _useDefaultLight = true;
    LightSettings _lightSettings;
    bool _useDefaultEnvironmentLight = true;
    EnvironmentLightSettings _environmentLightSettings;
    bool _useDefaultShadows = true;
    ShadowsSettings _shadowsSettings;
    bool _useDefaultFog = true;
    FogSettings _fogSettings;
    std::vector<ImageColorScheme> _imageColorSchemes{ImageColorScheme{}};
    std::vector<TextColorScheme> _textColorSchemes{TextColorScheme{}};
    std::vector<RendererColorScheme> _rendererColorSchemes{RendererColorScheme{}};

    bool UseDefaultLight() const { return _useDefaultLight; }
    const LightSettings& GetLightSettings() const { return _lightSettings; }
    bool UseDefaultEnvironmentLight() const { return _useDefaultEnvironmentLight; }
    const EnvironmentLightSettings& GetEnvironmentLightSettings() const {
        return _environmentLightSettings;
    }
    bool UseDefaultShadows() const { return _useDefaultShadows; }
    const ShadowsSettings& GetShadowsSettings() const { return _shadowsSettings; }
    bool UseDefaultFog() const { return _useDefaultFog; }
    const FogSettings& GetFogSettings() const { return _fogSettings; }
    const std::vector<ImageColorScheme>& ImageColorSchemes() const { return _imageColorSchemes; }
    const std::vector<TextColorScheme>& TextColorSchemes() const { return _textColorSchemes; }
    const std::vector<RendererColorScheme>& RendererColorSchemes() const {
        return _rendererColorSchemes;
    }
};

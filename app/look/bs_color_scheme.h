#pragma once

#include "app/look/c_color_scheme.h"
#include "app/look/color_scheme_settings.h"
#include "engine/core/ref.h"
#include "infosystems/system_implementation/base_system.h"

class ColorSchemeConfig;
class MColorSchemes;

// Applies the current colour scheme of MColorSchemes to the scene (light, environment,
// shadows, fog, each from the scheme or from the captured scene look) and to every colour-scheme
// tag, including tags that register later. Setting the scheme that is already current applies
// nothing again.
class BSColorScheme final : public InfoSystems::BaseSystem<CColorScheme> {
public:
    void ApplySchemeLight(const LightSettings& settings);
    void ApplySchemeEnvironmentLight(const EnvironmentLightSettings& settings);
    void ApplySchemeShadows(const ShadowsSettings& settings);
    void ApplySchemeFog(const FogSettings& settings);
    // Colours one tag by its exact class from the current scheme's first entry of its id.
    void UpdateSchemeEntity(CColorScheme& info);
    void UpdateImage(CImageColorScheme& info, const ColorSchemeConfig& scheme);
    void UpdateText(CTextColorScheme& info, const ColorSchemeConfig& scheme);
    void UpdateRenderer(CRendererColorScheme& info, const ColorSchemeConfig& scheme);

protected:
    engine::Task<> OnSystemEnable() override;
    void OnInfoRegistered(CColorScheme& info) override;
    void OnSystemDisable() override {}

private:
    void ApplyScheme(const ColorSchemeConfig* scheme);
    const ColorSchemeConfig* Current() const;

    engine::Ref<MColorSchemes> _colorSchemes;
};

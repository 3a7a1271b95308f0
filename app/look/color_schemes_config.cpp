/*
 * Fills the colour scheme records from the named fields of an asset.
 * ColorSchemesConfig::ReadFields reads the rule and the list of schemes, and each scheme goes
 * through ReadColorSchemeConfig, which hands its nested groups and lists to the small readers
 * before it. The quoted names are the keys looked up in the asset, so they have to change together
 * with the asset files. Material paths are resolved during the read, and the records keep the
 * materials, not the paths.
 */
#include "app/look/color_schemes_config.h"

#include <string>

#include "app/config/asset_fields.h"
#include "app/config/asset_reference.h"
#include "engine/graphics/material.h"

namespace {

// A material named by its resource path; none for an empty path or one that names no material
// (the resources write the error line).
void ReadMaterial(AssetFields& fields, std::string_view name,
                  engine::Ref<engine::Material>& material) {
    AssetReference reference;
    fields.Field(name, reference);
    // Without a path no lookup is made and the record's material stays as it was.
    if (reference.IsSet()) {
        material = reference.FindMaterial();
    }
}

void ReadLight(AssetFields& fields, LightSettings& light) {
    fields.Field("LightColor", light.LightColor);
    fields.Field("LightAngle", light.LightAngle);
    fields.Field("LightIntensity", light.LightIntensity, AssetFields::kNonNegativeFloat);
    fields.Field("LightIndirectMultiplier", light.LightIndirectMultiplier,
                 AssetFields::kNonNegativeFloat);
}

void ReadEnvironment(AssetFields& fields, EnvironmentLightSettings& environment) {
    ReadMaterial(fields, "SkyBoxMaterial", environment.SkyBoxMaterial);
    fields.Field("AmbientIntensity", environment.AmbientIntensity, AssetFields::kNonNegativeFloat);
}

void ReadShadows(AssetFields& fields, ShadowsSettings& shadows) {
    fields.Field("ShadowsType", shadows.ShadowsType);
    fields.Field("ShadowsColor", shadows.ShadowsColor);
    fields.Field("ShadowsStrength", shadows.ShadowsStrength, {0.0f, 1.0f});
}

void ReadFog(AssetFields& fields, FogSettings& fog) {
    fields.Field("Fog", fog.Fog);
    fields.Field("FogColor", fog.FogColor);
    fields.Field("FogMode", fog.FogMode);
    fields.Field("FogDensity", fog.FogDensity, AssetFields::kNonNegativeFloat);
    fields.Field("FogStart", fog.FogStart, AssetFields::kNonNegativeFloat);
    fields.Field("FogEnd", fog.FogEnd, AssetFields::kNonNegativeFloat);
    // Compares the two ends, so it has to come after both are read. A start of 50 with an end of
    // 20 moves the end to 50.01, while equal values pass unchanged because the test is strict.
    if (fog.FogStart > fog.FogEnd) {
        fog.FogEnd = fog.FogStart + 0.01f;
    }
}

void ReadImage(AssetFields& fields, ImageColorScheme& image) {
    fields.Field("_id", image._id);
    fields.Field("_color", image._color);
}

void ReadText(AssetFields& fields, TextColorScheme& text) {
    fields.Field("_id", text._id);
    fields.Field("_color", text._color);
}

void ReadRenderer(AssetFields& fields, RendererColorScheme& renderer) {
    fields.Field("_id", renderer._id);
    std::vector<AssetReference> materials;
    fields.Field("_materials", materials);
    for (const AssetReference& reference : materials) {
        // There is no IsSet test here, unlike in ReadMaterial: each listed reference takes a
        // place, so the materials after it keep their positions in the list.
        renderer._materials.emplace_back(reference.FindMaterial());
    }
}

}  // namespace

void ReadColorSchemeConfig(AssetFields& fields, ColorSchemeConfig& scheme) {
    fields.Field("name", scheme.name);
    // A group's settings are read whatever its use-default flag says. The flag is weighed only
    // when BSColorScheme applies the scheme, so a file can carry settings that are switched off.
    fields.Field("_useDefaultLight", scheme._useDefaultLight);
    fields.Object("_lightSettings", scheme._lightSettings, ReadLight);
    fields.Field("_useDefaultEnvironmentLight", scheme._useDefaultEnvironmentLight);
    fields.Object("_environmentLightSettings", scheme._environmentLightSettings, ReadEnvironment);
    fields.Field("_useDefaultShadows", scheme._useDefaultShadows);
    fields.Object("_shadowsSettings", scheme._shadowsSettings, ReadShadows);
    fields.Field("_useDefaultFog", scheme._useDefaultFog);
    fields.Object("_fogSettings", scheme._fogSettings, ReadFog);
    // The order within these three lists matters when an id occurs twice, because colouring a tag
    // stops at the first match.
    fields.List("_imageColorSchemes", scheme._imageColorSchemes, ReadImage);
    fields.List("_textColorSchemes", scheme._textColorSchemes, ReadText);
    fields.List("_rendererColorSchemes", scheme._rendererColorSchemes, ReadRenderer);
}

void ColorSchemesConfig::ReadFields(AssetFields& fields) {
    fields.Field("changeLogic", changeLogic);
    // No bounds are given, so the rules have to cope with 0: SchemeIndexForLevel then answers 0,
    // and CountEndedRound makes a change due after each round.
    fields.Field("interval", interval);
    fields.List("_colorSchemes", _colorSchemes, ReadColorSchemeConfig);
}

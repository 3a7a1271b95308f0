/*
 * Repaints the scene and its tagged objects when the manager's current scheme changes. A change
 * runs through ApplyScheme: the four groups of scene settings first, then an environment refresh,
 * then a pass over the registered tags. A tag that registers later takes only the last step,
 * through the same UpdateSchemeEntity. The scheme itself is not stored here but read from the
 * manager, so until the manager is resolved there is no current scheme and tags stay as they are.
 */
#include "app/look/bs_color_scheme.h"

#include <typeinfo>

#include "app/look/m_color_schemes.h"
#include "app/look/scene_look.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_settings.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace {

// The first entry whose id is `id`, compared exactly; null when none is.
template <class Entry>
const Entry* FirstWithId(const std::vector<Entry>& entries, const std::string& id) {
    for (const Entry& entry : entries) {
        if (entry.ID() == id) {
            return &entry;
        }
    }
    return nullptr;
}

}  // namespace

engine::Task<> BSColorScheme::OnSystemEnable() {
    _colorSchemes = co_await Vessmark::Common::Managers::ResolveAsync<MColorSchemes>();
    // The reference is stored before subscribing because ApplyScheme and Current read it: a
    // callback that ran while it was still null would return without applying anything.
    if (MColorSchemes* schemes = _colorSchemes.Get()) {
        LifetimeDisposables.Add(schemes->CurrentScheme.Subscribe(
            [this](const ColorSchemeConfig* scheme) { ApplyScheme(scheme); }));
    }
}

const ColorSchemeConfig* BSColorScheme::Current() const {
    const MColorSchemes* schemes = _colorSchemes.Get();
    return schemes != nullptr ? schemes->CurrentScheme.Value() : nullptr;
}

void BSColorScheme::OnInfoRegistered(CColorScheme& info) {
    // A tag that arrives before there is a scheme is left for the loop at the end of ApplyScheme.
    if (Current() != nullptr) {
        UpdateSchemeEntity(info);
    }
}

void BSColorScheme::ApplyScheme(const ColorSchemeConfig* scheme) {
    const MColorSchemes* schemes = _colorSchemes.Get();
    if (scheme == nullptr || schemes == nullptr) {
        return;
    }
    OwningRuntime().Log().Format(engine::LogType::Log, "Scheme changed: {0}", scheme->name);
    // Each group chooses its source on its own, so a scheme can bring its own light and still use
    // the captured fog. The captured look is written back rather than skipped, because the
    // previous scheme may have overwritten that group.
    ApplySchemeLight(scheme->UseDefaultLight() ? schemes->DefaultLightSettings()
                                               : scheme->GetLightSettings());
    ApplySchemeEnvironmentLight(scheme->UseDefaultEnvironmentLight()
                                    ? schemes->DefaultEnvironmentLightSettings()
                                    : scheme->GetEnvironmentLightSettings());
    ApplySchemeShadows(scheme->UseDefaultShadows() ? schemes->DefaultShadowsSettings()
                                                   : scheme->GetShadowsSettings());
    ApplySchemeFog(scheme->UseDefaultFog() ? schemes->DefaultFogSettings()
                                           : scheme->GetFogSettings());
    // Must follow the calls above, so that the refresh works from the new settings and not from
    // those of the previous scheme.
    OwningRuntime().Service<engine::RenderSettings>().RefreshEnvironmentLighting();
    for (CColorScheme& info : Info0List()) {
        UpdateSchemeEntity(info);
    }
}

void BSColorScheme::ApplySchemeLight(const LightSettings& settings) {
    if (engine::Light* light = _colorSchemes ? _colorSchemes->DirectionalLight() : nullptr) {
        ApplyLight(*light, settings);
    }
}

void BSColorScheme::ApplySchemeEnvironmentLight(const EnvironmentLightSettings& settings) {
    ApplyEnvironment(OwningRuntime().Service<engine::RenderSettings>(), settings);
}

void BSColorScheme::ApplySchemeShadows(const ShadowsSettings& settings) {
    // Unlike ApplySchemeLight, this goes ahead without a directional light and passes null for it,
    // since the group also takes the render settings.
    ApplyShadows(_colorSchemes ? _colorSchemes->DirectionalLight() : nullptr,
                 OwningRuntime().Service<engine::RenderSettings>(), settings);
}

void BSColorScheme::ApplySchemeFog(const FogSettings& settings) {
    ApplyFog(OwningRuntime().Service<engine::RenderSettings>(), settings);
}

void BSColorScheme::UpdateSchemeEntity(CColorScheme& info) {
    const ColorSchemeConfig* scheme = Current();
    if (scheme == nullptr) {
        return;
    }
    // The exact class is compared, so a class derived from one of the three kinds would match no
    // branch and stay uncoloured. A new kind of tag needs a branch here, and the casts rely on the
    // comparison before them.
    const std::type_info& kind = typeid(info);
    if (kind == typeid(CImageColorScheme)) {
        UpdateImage(static_cast<CImageColorScheme&>(info), *scheme);
    } else if (kind == typeid(CTextColorScheme)) {
        UpdateText(static_cast<CTextColorScheme&>(info), *scheme);
    } else if (kind == typeid(CRendererColorScheme)) {
        UpdateRenderer(static_cast<CRendererColorScheme&>(info), *scheme);
    }
}

void BSColorScheme::UpdateImage(CImageColorScheme& info, const ColorSchemeConfig& scheme) {
    const ImageColorScheme* entry = FirstWithId(scheme.ImageColorSchemes(), info.ID());
    // A tag whose id the scheme does not list keeps the colour it has, which may come from an
    // earlier scheme. Texts and renderers follow the same rule.
    if (entry != nullptr && info.TargetImage() != nullptr) {
        info.TargetImage()->SetColor(entry->Color());
    }
}

void BSColorScheme::UpdateText(CTextColorScheme& info, const ColorSchemeConfig& scheme) {
    const TextColorScheme* entry = FirstWithId(scheme.TextColorSchemes(), info.ID());
    if (entry != nullptr && info.TargetText() != nullptr) {
        info.TargetText()->SetColor(entry->Color());
    }
}

void BSColorScheme::UpdateRenderer(CRendererColorScheme& info, const ColorSchemeConfig& scheme) {
    const RendererColorScheme* entry = FirstWithId(scheme.RendererColorSchemes(), info.ID());
    if (entry != nullptr && info.TargetRenderer() != nullptr) {
        // The entry's whole list is handed over in its stored order, in place of single materials.
        info.TargetRenderer()->SetSharedMaterials(entry->Materials());
    }
}

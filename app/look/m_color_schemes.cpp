/*
 * Resolves three managers, records the scene's look and then reacts to two signals: a loaded level
 * picks a scheme, and an ended round is counted. The two handlers share _progress, through which
 * the rounds counted by OnRoundEnded reach the choice made at a later level load. The chosen entry
 * is published through CurrentScheme; nothing here writes to the light or the render settings.
 */
#include "app/look/m_color_schemes.h"

#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/m_world.h"
#include "app/look/color_schemes_config.h"
#include "app/look/scene_look.h"
#include "common/managers/managers.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/graphics/light.h"
#include "engine/graphics/render_settings.h"

using Vessmark::Common::Managers;

engine::Task<> MColorSchemes::ManagerInitialization() {
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    if (!_schemesConfig) {
        OwningRuntime().Log().Error(
            "[MColorSchemes]: _schemesConfig is not set; no colour scheme is chosen");
    }
    if (!_directionalLight) {
        OwningRuntime().Log().Error(
            "[MColorSchemes]: _directionalLight is not set; the light keeps its look");
    }
    // Captured before the subscriptions, so no scheme picked by OnLevelLoaded can have altered the
    // look kept as the default.
    CaptureSceneLook();
    if (MWorld* world = _world.Get()) {
        LifetimeDisposables.Add(
            world->LevelLoaded.Subscribe([this](bool loaded) { OnLevelLoaded(loaded); }));
    }
    if (MGame* game = _game.Get()) {
        LifetimeDisposables.Add(game->GameplayEnded.Subscribe([this](bool) { OnRoundEnded(); }));
    }
}

void MColorSchemes::CaptureSceneLook() {
    const engine::RenderSettings& scene = OwningRuntime().Service<engine::RenderSettings>();
    if (const engine::Light* light = _directionalLight.Get()) {
        _defaultLightSettings = CaptureLight(*light);
    }
    _defaultEnvironmentLightSettings = CaptureEnvironment(scene);
    _defaultShadowsSettings = CaptureShadows(_directionalLight.Get(), scene);
    _defaultFogSettings = CaptureFog(scene);
}

void MColorSchemes::OnLevelLoaded(bool loaded) {
    const ColorSchemesConfig* config = _schemesConfig.Get();
    if (!loaded || config == nullptr) {
        return;
    }
    const auto& schemes = config->ColorSchemes();
    if (schemes.empty()) {
        OwningRuntime().Log().Error("[MColorSchemes]: " + config->Name() +
                                    " holds no colour scheme; the scene keeps its look");
        return;
    }
    const int count = static_cast<int>(schemes.size());
    const int level = _data ? _data->Level.Value() : 0;
    const std::optional<int> chosen = ChooseSchemeOnLevelLoad(
        _progress, config->changeLogic, config->interval, count, level, OwningRuntime().Rand());
    // Guards the indexing below: with 3 schemes, 0 to 2 pass, while -1, 3 or no choice leave
    // CurrentScheme as it was.
    if (!chosen || *chosen < 0 || *chosen >= count) {
        return;
    }
    // Stored first, so an observer run by the assignment to CurrentScheme already reads the new
    // index from Progress(). CurrentScheme takes the address of the list's entry, not a copy, so
    // that entry must outlive its use.
    _progress._currentSchemeIndex = *chosen;
    CurrentScheme = &schemes[static_cast<std::size_t>(*chosen)];
}

void MColorSchemes::OnRoundEnded() {
    const ColorSchemesConfig* config = _schemesConfig.Get();
    CountEndedRound(_progress, config != nullptr ? config->interval : 1);
}

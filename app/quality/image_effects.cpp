/*
 * Redirects the main camera into an off-screen texture and blits that texture from this object's
 * own camera. Enabling waits for the quality contract, then Initialize builds the texture, and
 * runs again after each quality change received while connected. From then on Copy runs before
 * each render of the effects camera and first lets RefreshCamera follow a change of main camera.
 * Cameras are given a raw pointer to the texture owned here, so they have to be detached before it
 * is destroyed.
 */
#include "app/quality/image_effects.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "app/quality/quality_manager.h"
#include "app/quality/quality_rules.h"
#include "common/log/vessmark_log.h"
#include "common/modules/container.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/quality_settings.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/shader_globals.h"
#include "engine/input/screen.h"

void ImageEffects::OnObjectEnabled() {
    // Held for the enabled period only: disabled or destroyed before the contract registers,
    // the effect leaves nothing attached.
    _contractWait = Vessmark::Common::Modules::All().ResolveAsync<CQM>().Subscribe(
        [this](const std::shared_ptr<CQM>& contract) {
            qualityManager = contract->QualityManager.Value();
            // Initialize does not touch this connection itself, so the check keeps a contract
            // delivered again from replacing a live one.
            if (qualityManager != nullptr && !_qualityChanged.Holds()) {
                _qualityChanged =
                    qualityManager->OnQualityChanged.ConnectScoped([this] { Initialize(); });
            }
            Initialize();
        });
}

// The wait ends first, so a contract arriving late cannot rebuild the target that Clear has just
// released.
void ImageEffects::OnObjectDisabled() {
    _contractWait.Dispose();
    Clear();
    _qualityChanged = {};
    _beforeRender = {};
}

void ImageEffects::OnObjectUpdate() {
    if (engine::Camera* main = CurrentMainCamera()) {
        GetTransform().SetPositionAndRotation(main->GetTransform().Position(),
                                              main->GetTransform().Rotation());
    }
}

// Looks the engine's main camera up only while the reference is empty, so a camera set by hand
// stays in use until it is destroyed.
engine::Camera* ImageEffects::CurrentMainCamera() {
    if (MainCamera == nullptr) {
        MainCamera = OwningRuntime().Service<engine::Cameras>().Main();
    }
    return MainCamera.Get();
}

// Detaches both the current and the previously attached camera, which differ when MainCamera was
// reassigned since the last refresh. The texture is reset last, because either camera may still
// hold its raw pointer until then.
void ImageEffects::Clear() {
    if (engine::Camera* main = MainCamera.Get()) {
        main->SetTargetTexture(nullptr);
    }
    if (engine::Camera* previous = _prevMainCamera.Get()) {
        previous->SetTargetTexture(nullptr);
    }
    _prevMainCamera = nullptr;
    _mainCameraRT.reset();
}

// Detaches the camera but keeps the texture and _prevMainCamera. RefreshCamera therefore sees no
// change and does not attach the target again while the main camera stays the same.
void ImageEffects::ReleaseTargetTexture() {
    if (engine::Camera* main = MainCamera.Get()) {
        main->SetTargetTexture(nullptr);
    }
}

void ImageEffects::Initialize() {
    Clear();
    const std::optional<QualityData>* record =
        qualityManager != nullptr ? &qualityManager->CurrentQualityData() : nullptr;
    // Only a record that exists and turns post-processing off ends here. With no manager, or
    // before a record is applied, the effect carries on with the native size.
    if (record != nullptr && record->has_value() && !(*record)->PostProcessEnabled) {
        SetEnabled(false);
        if (auto* camera = Owner().GetComponent<engine::Camera>()) {
            camera->SetEnabled(false);
        }
        return;
    }
    engine::Camera* main = CurrentMainCamera();
    if (main == nullptr) {
        return;
    }
    const auto& screen = OwningRuntime().Service<engine::input::Screen>();
    // Measured on the first run that finds a main camera and then kept, so later quality changes
    // scale from the same size instead of from an already reduced one.
    if (_screenSizeOrigin == glm::vec2(0.0f)) {
        _screenSizeOrigin = screen.Size();
    }
    const int samples =
        std::max(1, engine::QualityMultisampleCount(
                        OwningRuntime().Service<engine::QualitySettings>().Index()));
    const GeneralDownsample downsample = record != nullptr && record->has_value()
                                             ? (*record)->GeneralDownsample
                                             : GeneralDownsample::Native;
    const glm::ivec2 size = RenderTargetSize(_screenSizeOrigin, downsample);
    _screenSize = glm::vec2(size);
    _mainCameraRT = std::make_unique<engine::RenderTexture>(size.x, size.y, 24, kTargetName);
    _mainCameraRT->SetAntiAliasing(samples);
    _mainCameraRT->SetUseMipMap(false);
    _mainCameraRT->SetFilter(engine::TextureFilter::Bilinear);
    // Copied over the whole screen: taps and screen projections of the main camera stay in the
    // screen's pixels whatever size the scene is drawn at.
    _mainCameraRT->SetStandsForScreen(true);
    _mainCameraRT->Create();
    main->SetTargetTexture(_mainCameraRT.get());
    // Remembered so that RefreshCamera does nothing until another camera becomes the main one.
    _prevMainCamera = main;

    auto* camera = Owner().GetComponent<engine::Camera>();
    _imageEffectsCamera = camera;
    if (camera != nullptr) {
        camera->SetCullingMask(0);
        // The copy happens just before this camera renders, so a clear at that point would wipe
        // the image it has just put on the screen.
        camera->SetClearFlags(engine::CameraClearFlags::Nothing);
        camera->SetUseOcclusionCulling(false);
        camera->SetAllowHdr(false);
        // Initialize runs again on quality changes; a single connection is enough, because Copy
        // reads the current texture at each call.
        if (!_beforeRender.Holds()) {
            _beforeRender = camera->BeforeRender.ConnectScoped([this] { Copy(); });
        }
    }
    if (!Owner().ActiveSelf()) {
        Owner().SetActive(true);
    }
    Vessmark::Common::VessmarkLog::Log("ImageEffects initialized.");
}

void ImageEffects::RefreshCamera() {
    engine::Camera* main = CurrentMainCamera();
    if (main == _prevMainCamera.Get()) {
        return;
    }
    // The old camera is released only if it still draws into this texture, so a target given to it
    // by other code since then is left alone.
    if (engine::Camera* previous = _prevMainCamera.Get();
        previous != nullptr && previous->TargetTexture() == _mainCameraRT.get()) {
        previous->SetTargetTexture(nullptr);
    }
    if (main != nullptr) {
        main->SetTargetTexture(_mainCameraRT.get());
    }
    _prevMainCamera = main;
}

void ImageEffects::Copy() {
    RefreshCamera();
    engine::Camera* main = MainCamera.Get();
    engine::Camera* effects = _imageEffectsCamera.Get();
    if (main == nullptr || effects == nullptr || _mainCameraRT == nullptr) {
        return;
    }
    // One depth above the main camera, for example 1 over 0, puts this camera after it, so the
    // texture already holds the frame's image when it is copied.
    effects->SetDepth(main->Depth() + 1.0f);
    effects->SetFieldOfView(main->FieldOfView());
    SetInputSampler(_mainCameraRT.get(), 0);
    OwningRuntime().Service<engine::Graphics>().Blit(*_mainCameraRT);
    ClearTempRT();
    main->SetEnabled(mainCameraEnabled);
}

// Publishes a texture and its size under names built from the index. The names are cached by
// position, so a first call with index 2 also creates the entries for 0 and 1. A negative index is
// refused, since the cast to an unsigned position would make it huge.
void ImageEffects::SetInputSampler(engine::RenderTexture* rt, int index) {
    if (index < 0) {
        return;
    }
    while (static_cast<int>(_inputSamplerCache.size()) <= index) {
        const std::size_t i = _inputSamplerCache.size();
        _inputSamplerCache.emplace_back(fmt::format("_InputSampler{}", i),
                                        fmt::format("_InputSampler{}Size", i));
    }
    const auto& [textureName, sizeName] = _inputSamplerCache[static_cast<std::size_t>(index)];
    auto& globals = OwningRuntime().Service<engine::ShaderGlobals>();
    globals.SetGlobalTexture(textureName, rt);
    if (rt != nullptr) {
        const float width = static_cast<float>(rt->Width());
        const float height = static_cast<float>(rt->Height());
        // A 960 by 540 texture gives {960, 540, 1/960, 1/540}, so shaders can step by one texel
        // without dividing. With a null texture the previous size vector stays in place.
        globals.SetGlobalVector(sizeName, {width, height, 1.0f / width, 1.0f / height});
    }
}

void ImageEffects::ClearTempRT() {
    _tempRT.clear();
}

// Scales a colour so that its channels average 1, which keeps the hue and drops the brightness:
// (0.2, 0.4, 0.6) has mean 0.4 and becomes (0.5, 1, 1.5). A mean near zero gives white instead of
// a division by zero. Alpha is set to 1 whatever came in.
engine::Color ImageEffects::NormalizeColor(engine::Color color) {
    const float mean = (color.r + color.g + color.b) / 3.0f;
    if (std::abs(mean) < 1e-6f) {
        return {1.0f, 1.0f, 1.0f, 1.0f};
    }
    return {color.r / mean, color.g / mean, color.b / mean, 1.0f};
}

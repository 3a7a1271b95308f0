#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/scoped_connection.h"
#include "engine/graphics/render_texture.h"
#include "engine/rx/disposable.h"

namespace engine {
class Camera;
}  // namespace engine

class IQualityManager;

// Renders the scene below the screen's resolution: the main camera draws into "Main Camera RT",
// sized by the quality level's downsample, and the camera on this object copies it to the screen
// just before it draws (it draws nothing itself, one depth after the main camera). The target is
// also the global shader texture "_InputSampler0". With PostProcessEnabled off the effect and its
// camera switch off and the main camera draws straight to the screen.
class ImageEffects final : public engine::Behaviour {
public:
    static constexpr const char* kTargetName = "Main Camera RT";

    // The camera that renders the scene; the engine's main camera when not set (or destroyed).
    engine::Ref<engine::Camera> MainCamera;
    bool mainCameraEnabled = true;

    void Initialize();
    void Clear();
    void RefreshCamera();
    void SetInputSampler(engine::RenderTexture* rt, int index);
    void ClearTempRT();
    void ReleaseTargetTexture();
    static engine::Color NormalizeColor(engine::Color color);

    engine::RenderTexture* Target() const { return _mainCameraRT.get(); }
    glm::vec2 ScreenSize() const { return _screenSize; }

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;
    void OnObjectUpdate() override;

private:
    engine::Camera* CurrentMainCamera();
    void Copy();

    IQualityManager* qualityManager = nullptr;
    std::unique_ptr<engine::RenderTexture> _mainCameraRT;
    engine::Ref<engine::Camera> _imageEffectsCamera;
    engine::Ref<engine::Camera> _prevMainCamera;
    glm::vec2 _screenSizeOrigin{0.0f};
    glm::vec2 _screenSize{0.0f};
    std::vector<std::unique_ptr<engine::RenderTexture>> _tempRT;
    std::vector<std::pair<std::string, std::string>> _inputSamplerCache;
    engine::rx::Disposable _contractWait;
    engine::ScopedConnection _qualityChanged;
    engine::ScopedConnection _beforeRender;
};

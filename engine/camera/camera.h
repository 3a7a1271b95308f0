#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/camera/ray.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace engine {

class RenderTexture;

// What a camera does to its target before it draws.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

// Looks along its object's forward axis (+Z) with up +Y and draws the renderers whose layer is
// in its culling mask into its target texture, or the screen when it has none. Cameras draw in
// the order of their depth, lowest first.
//
// Screen coordinates are pixels of the target from the bottom-left corner; a screen point's z is
// the distance in front of the camera's plane in world units. Viewport coordinates are the same
// divided by the target's size, so (0, 0) to (1, 1).
class Camera : public Behaviour {
public:
    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the height of the view in world units, when orthographic; finite and above 0.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    // The vertical angle of view in degrees, when perspective; in (0, 180).
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // 0 < near < far; a value that breaks this is refused with an error line.
    float NearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);

    float Depth() const { return depth_; }
    void SetDepth(float depth);
    unsigned CullingMask() const { return cullingMask_; }
    void SetCullingMask(unsigned mask) { cullingMask_ = mask; }
    CameraClearFlags ClearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }
    // Kept for callers; the renderer draws in low dynamic range without occlusion culling.
    bool AllowHdr() const { return allowHdr_; }
    void SetAllowHdr(bool allow) { allowHdr_ = allow; }
    bool UseOcclusionCulling() const { return useOcclusionCulling_; }
    void SetUseOcclusionCulling(bool use) { useOcclusionCulling_ = use; }

    RenderTexture* TargetTexture() const;
    void SetTargetTexture(RenderTexture* texture);

    // The size of the target in pixels: the target texture's, else the screen's (input::Screen).
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // The view matrix in the renderer's convention (looking down -Z) and the projection to
    // clip space with depth in [-1, 1].
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    glm::vec3 ViewportToWorldPoint(glm::vec3 viewport) const;
    // From the near plane through the screen point.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // Fires just before the camera draws, each frame it draws.
    Signal<> BeforeRender;

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    // The camera-space point (x right, y up, z forward) at viewport point (x, y) and distance z.
    glm::vec3 ViewportToCameraSpace(glm::vec3 viewport) const;

    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    unsigned cullingMask_ = ~0u;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.192f, 0.302f, 0.475f, 0.0f};
    bool allowHdr_ = true;
    bool useOcclusionCulling_ = true;
    Ref<RenderTexture> target_;
};

}  // namespace engine

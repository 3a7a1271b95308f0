#pragma once

#include <string>

#include "engine/core/resources.h"

namespace engine {

enum class TextureFilter { Point, Bilinear };

// Describes an off-screen target with 8-bit RGBA colour and an optional depth buffer. A camera
// renders into it when it is the camera's target; Graphics::Blit copies it. The renderer makes
// the GPU storage when the texture is first used after Create and frees it on Release.
class RenderTexture : public Asset {
public:
    // Sizes must lie in [1, kMaxSize] and the depth be 0, 16, 24 or 32 bits; anything else is
    // refused with an error line and leaves a 1 x 1 texture without depth.
    RenderTexture(int width, int height, int depthBits, std::string name = {});

    static constexpr int kMaxSize = 8192;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    // 1, 2, 4 or 8; stored for callers, the renderer draws without multisampling.
    int AntiAliasing() const { return antiAliasing_; }
    void SetAntiAliasing(int samples);
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter filter) { filter_ = filter; }
    bool UseMipMap() const { return useMipMap_; }
    void SetUseMipMap(bool use) { useMipMap_ = use; }

    // A target that is copied over the whole screen, in place of drawing to it: the cameras
    // drawing into it keep mapping screen points in the screen's pixels, so the game's screen
    // projections and touches are unaffected by the size it is drawn at.
    bool StandsForScreen() const { return standsForScreen_; }
    void SetStandsForScreen(bool stands) { standsForScreen_ = stands; }

    // Marks the texture for use; Release lets the renderer free its storage until the next
    // Create. Each change raises the version.
    void Create();
    void Release();
    bool IsCreated() const { return created_; }
    unsigned Version() const { return version_; }

private:
    int width_ = 1;
    int height_ = 1;
    int depthBits_ = 0;
    int antiAliasing_ = 1;
    TextureFilter filter_ = TextureFilter::Bilinear;
    bool useMipMap_ = false;
    bool created_ = false;
    bool standsForScreen_ = false;
    unsigned version_ = 0;
};

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/primitive_mesh.h"
#include "engine/input/portrait_frame.h"
#include "engine/render/gl_handles.h"
#include "engine/render/render_stats.h"

namespace engine {
class Camera;
class Logger;
class Material;
class Mesh;
class MeshRenderer;
class Runtime;
}  // namespace engine

namespace engine::render {

// Draws the scene of a Runtime with OpenGL: every active camera in depth order, into its target
// texture or the game's frame on the screen, the registered mesh renderers lit by the sun and the
// ambient light and fogged as the render settings say. A camera that clears to the sky fills with
// a vertical gradient. Each draw has one 64-bit sort key: its queue, then for the opaque queues its
// GL state (blending and depth writes, then material) and mesh, so that equal state draws together,
// for the sorted queues its distance, farthest first. What a material asks of GL is resolved once
// per material version, and GL state is changed only where a draw differs from the one before. A
// mesh renderer's Mesh is uploaded once per version beside the primitive shapes. Needs a current
// GL 3.3 context for its whole life.
class GlSceneRenderer final : public GraphicsBackend {
public:
    GlSceneRenderer(Runtime& runtime, Logger& log);
    ~GlSceneRenderer() override;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // False when the shaders could not be built; Render then does nothing.
    bool Ready() const { return static_cast<bool>(program_) && static_cast<bool>(skyProgram_); }
    // Clears the whole drawable (the bars around the frame included) and draws the cameras into
    // `frame`, a rectangle of the drawable in pixels from its lower-left corner.
    void Render(glm::ivec2 drawableSize, input::PixelRect frame);
    // The pixels of `frame`, top row first, 8-bit RGBA.
    std::vector<unsigned char> ReadScreen(input::PixelRect frame) const;
    // What the last Render asked of GL.
    const RenderStats& Stats() const { return stats_; }

    void Blit(RenderTexture& source, RenderTexture* destination) override;
    int WarmUpPrograms() override;

private:
    struct GpuMesh {
        GlVertexArray vertexArray;
        GlBuffer vertexBuffer;
        GlBuffer indexBuffer;
        int indexCount = 0;
        // Its place in the sort key.
        std::uint32_t slot = 0;
        // For meshes from a Mesh asset: the version uploaded and the asset, to free it once gone.
        unsigned version = 0;
        Ref<Mesh> source;
    };
    // The GL state a material asks for; materials that ask the same share an id.
    struct PipelineState {
        bool blend = false;
        unsigned source = 0;
        unsigned destination = 0;
        bool zWrite = true;
        friend bool operator==(const PipelineState&, const PipelineState&) = default;
    };
    struct MaterialState {
        Ref<Material> material;
        // Its place in the sort key.
        std::uint32_t slot = 0;
        unsigned version = 0;
        PipelineState pipeline;
        std::uint32_t pipelineId = 0;
        Color base;
        Color emission;
        float cutoff = -1.0f;
        bool premultiply = false;
    };
    struct Target {
        Ref<RenderTexture> texture;
        unsigned version = 0;
        GlFramebuffer framebuffer;
        GlTexture color;
        GlRenderbuffer depth;
    };
    struct DrawItem {
        std::uint64_t key;
        const MeshRenderer* renderer;
        const MaterialState* state;
        const GpuMesh* mesh;
        glm::mat4 model;
    };
    // What is bound now, so that a draw changes only what differs.
    struct BoundState {
        int blend = -1;
        unsigned source = ~0u;
        unsigned destination = ~0u;
        int zWrite = -1;
        int frontFace = -1;
        unsigned vertexArray = ~0u;
        // The material state whose colours the uniforms hold, null after a property block's.
        const MaterialState* colors = nullptr;
        unsigned colorsVersion = 0;
    };
    struct Uniforms {
        int model, normalMatrix, viewProj, baseColor, emission, cutoff, premultiply, lightDir,
            lightColor, ambient, fogMode, fogParams, fogColor, cameraPos;
    };

    void BuildPrograms();
    void UploadPrimitives();
    static void Upload(GpuMesh& mesh, const MeshData& data);
    const GpuMesh* MeshFor(const MeshRenderer& renderer);
    const MaterialState& StateFor(Material& material);
    std::uint32_t PipelineIdOf(const PipelineState& pipeline);
    void SweepCaches();
    void RenderCamera(Camera& camera);
    void DrawSky(Camera& camera, Color sky);
    void BindTarget(RenderTexture* texture);
    Target* TargetFor(RenderTexture& texture);
    void SetFrameUniforms(Camera& camera);
    void CollectDrawItems(Camera& camera);
    void Draw(const DrawItem& item);
    void ApplyPipeline(const PipelineState& pipeline);
    void SetFrontFace(int frontFace);

    Runtime& runtime_;
    Logger& log_;
    GlProgram program_;
    GlProgram skyProgram_;
    int skyInverseViewProj_ = -1;
    int skyHorizon_ = -1;
    int skyZenith_ = -1;
    GlVertexArray emptyVertexArray_;
    Uniforms uniforms_{};
    std::array<GpuMesh, 5> primitives_{};
    std::unordered_map<int, GpuMesh> meshes_;
    std::uint32_t nextMeshSlot_ = 0;
    std::unordered_map<int, MaterialState> materials_;
    std::uint32_t nextMaterialSlot_ = 0;
    std::vector<PipelineState> pipelines_;
    std::unordered_map<int, Target> targets_;
    std::vector<Ref<Camera>> drawOrder_;
    std::vector<DrawItem> items_;
    BoundState bound_;
    RenderStats stats_;
    input::PixelRect frame_{{0, 0}, {1, 1}};
    RenderTexture* boundTarget_ = nullptr;
    long long frameCount_ = 0;
};

}  // namespace engine::render

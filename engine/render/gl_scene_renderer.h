#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/primitive_mesh.h"

namespace engine {
class Camera;
class Logger;
class Material;
class MeshRenderer;
class Runtime;
}  // namespace engine

namespace engine::render {

// Draws the scene of a Runtime with OpenGL: every active camera in depth order, into its target
// texture or the screen, the registered mesh renderers lit by the sun and the ambient light and
// fogged as the render settings say. Opaque queues draw first, then the sorted queues farthest
// first. Needs a current GL 3.3 context for its whole life. GL names are plain unsigned
// integers here so that no GL header leaks out of the renderer's sources.
class GlSceneRenderer final : public GraphicsBackend {
public:
    GlSceneRenderer(Runtime& runtime, Logger& log);
    ~GlSceneRenderer() override;
    GlSceneRenderer(const GlSceneRenderer&) = delete;
    GlSceneRenderer& operator=(const GlSceneRenderer&) = delete;

    // False when the shaders could not be built; Render then does nothing.
    bool Ready() const { return program_ != 0; }
    void Render(glm::ivec2 screenSize);
    // The screen's pixels, top row first, 8-bit RGBA.
    std::vector<unsigned char> ReadScreen(glm::ivec2 screenSize) const;

    void Blit(RenderTexture& source, RenderTexture* destination) override;
    int WarmUpPrograms() override;

private:
    struct Mesh {
        unsigned vertexArray = 0;
        unsigned vertexBuffer = 0;
        unsigned indexBuffer = 0;
        int indexCount = 0;
    };
    struct Target {
        Ref<RenderTexture> texture;
        unsigned version = 0;
        unsigned framebuffer = 0;
        unsigned color = 0;
        unsigned depth = 0;
    };
    struct DrawItem {
        MeshRenderer* renderer;
        Material* material;
        glm::mat4 model;
        int queue;
        float distance;
    };
    struct Uniforms {
        int model, normalMatrix, viewProj, baseColor, emission, cutoff, premultiply, lightDir,
            lightColor, ambient, fogMode, fogParams, fogColor, cameraPos;
    };

    void BuildProgram();
    void UploadMeshes();
    void RenderCamera(Camera& camera, glm::ivec2 screenSize);
    void BindTarget(RenderTexture* texture, glm::ivec2 screenSize);
    Target* TargetFor(RenderTexture& texture);
    void ReleaseTarget(Target& target);
    void SweepTargets();
    void SetFrameUniforms(Camera& camera);
    void CollectDrawItems(Camera& camera);
    void Draw(const DrawItem& item);

    Runtime& runtime_;
    Logger& log_;
    unsigned program_ = 0;
    Uniforms uniforms_{};
    std::array<Mesh, 5> meshes_{};
    std::unordered_map<int, Target> targets_;
    std::vector<Ref<Camera>> drawOrder_;
    std::vector<DrawItem> opaque_;
    std::vector<DrawItem> sorted_;
    glm::ivec2 screenSize_{1, 1};
    RenderTexture* boundTarget_ = nullptr;
};

}  // namespace engine::render

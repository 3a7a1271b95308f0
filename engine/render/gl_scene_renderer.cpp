#include "engine/render/gl_scene_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/blend_factor.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_registry.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/shader_property.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine::render {

namespace {

GLenum ToGl(int factor) {
    switch (static_cast<BlendFactor>(factor)) {
        case BlendFactor::Zero:
            return GL_ZERO;
        case BlendFactor::One:
            return GL_ONE;
        case BlendFactor::DstColor:
            return GL_DST_COLOR;
        case BlendFactor::SrcColor:
            return GL_SRC_COLOR;
        case BlendFactor::OneMinusDstColor:
            return GL_ONE_MINUS_DST_COLOR;
        case BlendFactor::SrcAlpha:
            return GL_SRC_ALPHA;
        case BlendFactor::OneMinusSrcColor:
            return GL_ONE_MINUS_SRC_COLOR;
        case BlendFactor::DstAlpha:
            return GL_DST_ALPHA;
        case BlendFactor::OneMinusDstAlpha:
            return GL_ONE_MINUS_DST_ALPHA;
        case BlendFactor::SrcAlphaSaturate:
            return GL_SRC_ALPHA_SATURATE;
        case BlendFactor::OneMinusSrcAlpha:
            return GL_ONE_MINUS_SRC_ALPHA;
    }
    return GL_ONE;
}

// The per-renderer colour when its block overrides the material's.
Color ColorOf(const MeshRenderer& renderer, const Material& material, int id, Color fallback) {
    if (auto overridden = renderer.PropertyBlock().FindColor(id)) {
        return *overridden;
    }
    return material.HasProperty(id) ? material.GetColor(id) : fallback;
}

Color BaseColorOf(const MeshRenderer& renderer, const Material& material) {
    const int id = material.HasProperty(shader_property::kBaseColor) ||
                           renderer.PropertyBlock().FindColor(shader_property::kBaseColor)
                       ? shader_property::kBaseColor
                       : shader_property::kColor;
    return ColorOf(renderer, material, id, Color::White());
}

// The colour a camera that clears to the sky fills with.
Color SkyColor(const RenderSettings& settings, const Camera& camera) {
    if (const Material* sky = settings.Skybox()) {
        if (sky->HasProperty(shader_property::kColor)) {
            return sky->GetColor(shader_property::kColor);
        }
        if (sky->HasProperty(shader_property::kBaseColor)) {
            return sky->GetColor(shader_property::kBaseColor);
        }
    }
    return camera.BackgroundColor();
}

}  // namespace

GlSceneRenderer::GlSceneRenderer(Runtime& runtime, Logger& log) : runtime_(runtime), log_(log) {
    BuildProgram();
    UploadMeshes();
    runtime_.Service<Graphics>().SetBackend(this);
}

GlSceneRenderer::~GlSceneRenderer() {
    Graphics& graphics = runtime_.Service<Graphics>();
    if (graphics.Backend() == this) {
        graphics.SetBackend(nullptr);
    }
    for (auto& [id, target] : targets_) {
        ReleaseTarget(target);
    }
    for (Mesh& mesh : meshes_) {
        glDeleteVertexArrays(1, &mesh.vertexArray);
        glDeleteBuffers(1, &mesh.vertexBuffer);
        glDeleteBuffers(1, &mesh.indexBuffer);
    }
    glDeleteProgram(program_);
}

void GlSceneRenderer::BuildProgram() {
    const GLuint program = LinkProgram(kSurfaceVertexShader, kSurfaceFragmentShader, log_);
    if (program == 0) {
        return;
    }
    program_ = program;
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    uniforms_ = {at("uModel"),      at("uNormalMatrix"), at("uViewProj"),    at("uBaseColor"),
                 at("uEmission"),   at("uCutoff"),       at("uPremultiply"), at("uLightDir"),
                 at("uLightColor"), at("uAmbient"),      at("uFogMode"),     at("uFogParams"),
                 at("uFogColor"),   at("uCameraPos")};
}

void GlSceneRenderer::UploadMeshes() {
    for (std::size_t shape = 0; shape < meshes_.size(); ++shape) {
        const MeshData data = BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape));
        Mesh& mesh = meshes_[shape];
        glGenVertexArrays(1, &mesh.vertexArray);
        glGenBuffers(1, &mesh.vertexBuffer);
        glGenBuffers(1, &mesh.indexBuffer);
        glBindVertexArray(mesh.vertexArray);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                     data.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                     data.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        mesh.indexCount = static_cast<int>(data.indices.size());
    }
    glBindVertexArray(0);
}

void GlSceneRenderer::ReleaseTarget(Target& target) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &target.color);
    glDeleteRenderbuffers(1, &target.depth);
    target.framebuffer = target.color = target.depth = 0;
}

void GlSceneRenderer::SweepTargets() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        RenderTexture* texture = it->second.texture.Get();
        if (texture == nullptr || !texture->IsCreated()) {
            ReleaseTarget(it->second);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }
}

GlSceneRenderer::Target* GlSceneRenderer::TargetFor(RenderTexture& texture) {
    // A texture used before Create is created on use.
    texture.Create();
    Target& target = targets_[texture.InstanceId()];
    if (target.framebuffer != 0 && target.version == texture.Version()) {
        return &target;
    }
    ReleaseTarget(target);
    target.texture = &texture;
    target.version = texture.Version();
    const GLint filter = texture.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    if (texture.DepthBits() > 0) {
        const GLenum format = texture.DepthBits() == 16   ? GL_DEPTH_COMPONENT16
                              : texture.DepthBits() == 32 ? GL_DEPTH_COMPONENT32F
                                                          : GL_DEPTH24_STENCIL8;
        glGenRenderbuffers(1, &target.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, format, texture.Width(), texture.Height());
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER,
            format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, target.depth);
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_.Error(fmt::format("Renderer: render texture \"{}\" ({} x {}) is not drawable",
                               texture.Name(), texture.Width(), texture.Height()));
        ReleaseTarget(target);
        targets_.erase(texture.InstanceId());
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return nullptr;
    }
    return &target;
}

void GlSceneRenderer::BindTarget(RenderTexture* texture, glm::ivec2 screenSize) {
    Target* target = texture ? TargetFor(*texture) : nullptr;
    if (texture != nullptr && target == nullptr) {
        texture = nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer : 0);
    if (texture != nullptr) {
        glViewport(0, 0, texture->Width(), texture->Height());
    } else {
        glViewport(0, 0, screenSize.x, screenSize.y);
    }
    boundTarget_ = texture;
}

void GlSceneRenderer::Render(glm::ivec2 screenSize) {
    if (!Ready()) {
        return;
    }
    screenSize_ = screenSize;
    SweepTargets();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenSize.x, screenSize.y);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(program_);
    // Held as handles: a pre-render handler may disable or destroy cameras.
    drawOrder_.clear();
    for (Camera* camera : runtime_.Service<Cameras>().InDrawOrder()) {
        drawOrder_.emplace_back(camera);
    }
    for (const Ref<Camera>& camera : drawOrder_) {
        if (!camera || !camera->IsActiveAndEnabled()) {
            continue;
        }
        camera->BeforeRender.Emit();
        if (camera && camera->IsActiveAndEnabled()) {
            RenderCamera(*camera, screenSize);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    boundTarget_ = nullptr;
}

void GlSceneRenderer::RenderCamera(Camera& camera, glm::ivec2 screenSize) {
    BindTarget(camera.TargetTexture(), screenSize);
    const RenderSettings& settings = runtime_.Service<RenderSettings>();
    GLbitfield clear = 0;
    Color background = camera.BackgroundColor();
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
            background = SkyColor(settings, camera);
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::SolidColor:
            clear = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Depth:
            clear = GL_DEPTH_BUFFER_BIT;
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    if (clear != 0) {
        glClearColor(background.r, background.g, background.b, background.a);
        glDepthMask(GL_TRUE);
        glClear(clear);
    }
    SetFrameUniforms(camera);
    CollectDrawItems(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const DrawItem& item : opaque_) {
        Draw(item);
    }
    for (const DrawItem& item : sorted_) {
        Draw(item);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

void GlSceneRenderer::SetFrameUniforms(Camera& camera) {
    const RenderSettings& settings = runtime_.Service<RenderSettings>();
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    glUniformMatrix4fv(uniforms_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 cameraPos = camera.GetTransform().Position();
    glUniform3fv(uniforms_.cameraPos, 1, glm::value_ptr(cameraPos));

    const Light* sun = settings.Sun();
    if (sun == nullptr || !sun->IsActiveAndEnabled()) {
        const auto& lights = runtime_.Service<RenderRegistry>().Lights();
        sun = lights.empty() ? nullptr : lights.front();
    }
    glm::vec3 lightColor(0.0f);
    glm::vec3 lightDir(0.0f, -1.0f, 0.0f);
    if (sun != nullptr) {
        const Color c = sun->GetColor();
        lightColor = glm::vec3(c.r, c.g, c.b) * sun->Intensity();
        lightDir = sun->GetTransform().Forward();
    }
    glUniform3fv(uniforms_.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(uniforms_.lightDir, 1, glm::value_ptr(lightDir));
    const Color ambient = settings.AmbientLight();
    const float intensity = settings.AmbientIntensity();
    glUniform3f(uniforms_.ambient, ambient.r * intensity, ambient.g * intensity,
                ambient.b * intensity);

    const int fogMode = !settings.Fog() ? 0 : static_cast<int>(settings.GetFogMode()) + 1;
    glUniform1i(uniforms_.fogMode, fogMode);
    glUniform3f(uniforms_.fogParams, settings.FogDensity(), settings.FogStartDistance(),
                settings.FogEndDistance());
    const Color fog = settings.FogColor();
    glUniform3f(uniforms_.fogColor, fog.r, fog.g, fog.b);
}

void GlSceneRenderer::CollectDrawItems(Camera& camera) {
    opaque_.clear();
    sorted_.clear();
    const glm::vec3 cameraPos = camera.GetTransform().Position();
    const unsigned mask = camera.CullingMask();
    for (MeshRenderer* renderer : runtime_.Service<RenderRegistry>().Renderers()) {
        if ((mask & (1u << renderer->Owner().Layer())) == 0) {
            continue;
        }
        Material* material = renderer->SharedMaterial();
        if (material == nullptr) {
            continue;
        }
        const Transform& transform = renderer->GetTransform();
        DrawItem item{renderer, material, transform.LocalToWorldMatrix(), material->RenderQueue(),
                      0.0f};
        if (item.queue >= render_queue::kFirstSorted) {
            item.distance = glm::distance(glm::vec3(item.model[3]), cameraPos);
            sorted_.push_back(item);
        } else {
            opaque_.push_back(item);
        }
    }
    std::stable_sort(opaque_.begin(), opaque_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.queue < b.queue; });
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const DrawItem& a, const DrawItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.distance > b.distance;
    });
}

void GlSceneRenderer::Draw(const DrawItem& item) {
    const Material& material = *item.material;
    const MeshRenderer& renderer = *item.renderer;
    const bool hasBlend = material.HasProperty(shader_property::kSrcBlend);
    const int src = hasBlend ? material.GetInt(shader_property::kSrcBlend) : 1;
    const int dst = hasBlend ? material.GetInt(shader_property::kDstBlend) : 0;
    if (src == static_cast<int>(BlendFactor::One) && dst == static_cast<int>(BlendFactor::Zero)) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        glBlendFunc(ToGl(src), ToGl(dst));
    }
    const bool zWrite = !material.HasProperty(shader_property::kZWrite) ||
                        material.GetInt(shader_property::kZWrite) != 0;
    glDepthMask(zWrite ? GL_TRUE : GL_FALSE);

    const Color base = BaseColorOf(renderer, material);
    const Color emission =
        ColorOf(renderer, material, shader_property::kEmissionColor, Color::Black());
    glUniform4f(uniforms_.baseColor, base.r, base.g, base.b, base.a);
    glUniform3f(uniforms_.emission, emission.r, emission.g, emission.b);
    const bool alphaTest = material.IsKeywordEnabled("_ALPHATEST_ON");
    const float cutoff = material.HasProperty(shader_property::kCutoff)
                             ? material.GetFloat(shader_property::kCutoff)
                             : 0.5f;
    glUniform1f(uniforms_.cutoff, alphaTest ? cutoff : -1.0f);
    glUniform1i(uniforms_.premultiply, material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON") ? 1 : 0);

    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // A mirrored object turns its triangles over.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CW : GL_CCW);

    const Mesh& mesh = meshes_[static_cast<std::size_t>(renderer.Shape())];
    glBindVertexArray(mesh.vertexArray);
    glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlSceneRenderer::Blit(RenderTexture& source, RenderTexture* destination) {
    if (&source == destination) {
        return;
    }
    Target* from = TargetFor(source);
    Target* to = destination ? TargetFor(*destination) : nullptr;
    if (from == nullptr || (destination != nullptr && to == nullptr)) {
        return;
    }
    const glm::ivec2 size =
        destination ? glm::ivec2(destination->Width(), destination->Height()) : screenSize_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? to->framebuffer : 0);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), 0, 0, size.x, size.y,
                      GL_COLOR_BUFFER_BIT,
                      source.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    // Back to the target of the camera being drawn, if any.
    BindTarget(boundTarget_, screenSize_);
}

std::vector<unsigned char> GlSceneRenderer::ReadScreen(glm::ivec2 screenSize) const {
    const auto rowBytes = static_cast<std::size_t>(screenSize.x) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<std::size_t>(screenSize.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screenSize.x, screenSize.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    for (int row = 0; row < screenSize.y; ++row) {
        std::copy_n(
            bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row, rowBytes,
            topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (screenSize.y - 1 - row));
    }
    // The window shows the frame opaque; the alpha left in it by the clear colour and blending
    // would make a saved picture see-through where the screen is not.
    for (std::size_t alpha = 3; alpha < topDown.size(); alpha += 4) {
        topDown[alpha] = 255;
    }
    return topDown;
}

// The one program is linked when the renderer starts; validating it here makes the driver finish
// its work on it before the first frame draws with it.
int GlSceneRenderer::WarmUpPrograms() {
    glValidateProgram(program_);
    return 1;
}

}  // namespace engine::render

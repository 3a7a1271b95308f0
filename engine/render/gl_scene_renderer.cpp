/*
 * Runs a frame as a chain: Render clears the window and walks the cameras, RenderCamera binds and
 * clears a target, then collects, sorts and draws items. Collecting resolves meshes, materials and
 * pipelines into caches keyed by instance id and refreshed when a version changes; the items point
 * into those caches, which are therefore swept only before the first camera. bound_ mirrors the GL
 * state during one camera's draws and is reset for each, because the sky and blits change GL
 * without telling it. Blit may run inside or outside a frame and restores the target that
 * boundTarget_ names.
 */
#include "engine/render/gl_scene_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>
#include <string>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/blend_factor.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/render_registry.h"
#include "engine/graphics/render_settings.h"
#include "engine/graphics/render_texture.h"
#include "engine/graphics/shader_property.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"

namespace engine::render {

namespace {

// Materials store blend factors as plain integers, so a value outside the enumeration can arrive
// here; it matches no case and ends up as GL_ONE.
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

// The block can supply kBaseColor even when the material has no such property, and that id then
// wins. Once kBaseColor is chosen, a kColor set in the block is not looked at. With neither source
// the result is white.
Color BaseColorOf(const MeshRenderer& renderer, const Material& material) {
    const int id = material.HasProperty(shader_property::kBaseColor) ||
                           renderer.PropertyBlock().FindColor(shader_property::kBaseColor)
                       ? shader_property::kBaseColor
                       : shader_property::kColor;
    return ColorOf(renderer, material, id, Color::White());
}

// Leaves property blocks out on purpose of its use: StateFor caches the result per material, and
// one renderer's override must not reach the others that share it.
Color MaterialColor(const Material& material, int id, Color fallback) {
    return material.HasProperty(id) ? material.GetColor(id) : fallback;
}

// Sort keys: the queue in the top 16 bits; below it, for the opaque queues, the GL state (the
// pipeline id in 8 bits, then the material's slot in 20) and the mesh slot (20 bits); for the
// sorted queues the distance inverted, so that the farthest sorts first.
std::uint64_t QueueBits(int queue) {
    // Clamping comes before the cast, since a negative queue would otherwise widen to a huge
    // unsigned number and sort last. A queue of -5 becomes 0 and one of 70000 becomes 65535.
    return static_cast<std::uint64_t>(std::clamp(queue, 0, 0xFFFF)) << 48;
}

// Pipeline 1, material slot 3 and mesh slot 2 give (1 << 40) | (3 << 20) | 2 below the queue bits.
// The masks keep a large id from spilling into the field above it. Ids that wrap to the same bits
// only cost some grouping, because Draw compares the real state and not the key.
std::uint64_t OpaqueKey(int queue, std::uint32_t pipelineId, std::uint32_t materialSlot,
                        std::uint32_t meshSlot) {
    constexpr std::uint32_t k20Bits = (1u << 20) - 1;
    return QueueBits(queue) | (static_cast<std::uint64_t>(pipelineId & 0xFFu) << 40) |
           (static_cast<std::uint64_t>(materialSlot & k20Bits) << 20) | (meshSlot & k20Bits);
}

// Subtracting the bits turns the order round: distance 2 has bits 0x40000000 and gives 0xBFFFFFFF,
// distance 1 has 0x3F800000 and gives 0xC07FFFFF, so the farther one has the smaller key. The
// value fits in the low 32 bits and cannot disturb the queue.
std::uint64_t SortedKey(int queue, float distance) {
    // A non-negative float's bits grow with its value.
    const auto bits = std::bit_cast<std::uint32_t>(std::max(distance, 0.0f));
    return QueueBits(queue) | (0xFFFFFFFFu - bits);
}

// Materials and meshes not drawn since are looked at for removal this often, in frames.
constexpr long long kSweepFrames = 300;

// The colour a camera that clears to the sky fills with.
Color SkyColor(const RenderSettings& settings, const Camera& camera) {
    // Here kColor is tried before kBaseColor, the reverse of the order used for surfaces. Without
    // a skybox material, or with one that has neither property, the camera's own background is
    // used.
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

// Registers as the graphics backend last, when the programs and primitive meshes have been set up.
// Registration happens even if the shaders failed, so Ready tells whether frames will be drawn.
GlSceneRenderer::GlSceneRenderer(Runtime& runtime, Logger& log) : runtime_(runtime), log_(log) {
    BuildPrograms();
    UploadPrimitives();
    emptyVertexArray_.Reset(GenVertexArray());
    runtime_.Service<Graphics>().SetBackend(this);
}

GlSceneRenderer::~GlSceneRenderer() {
    Graphics& graphics = runtime_.Service<Graphics>();
    // Another backend may have been set since; only this renderer's own registration is withdrawn.
    if (graphics.Backend() == this) {
        graphics.SetBackend(nullptr);
    }
}

void GlSceneRenderer::BuildPrograms() {
    program_.Reset(LinkProgram(kSurfaceVertexShader, kSurfaceFragmentShader, log_));
    skyProgram_.Reset(LinkProgram(kSkyVertexShader, kSkyFragmentShader, log_));
    // One failed program is enough to stop here: Ready is then false and Render returns before any
    // uniform location is used.
    if (!program_ || !skyProgram_) {
        return;
    }
    const GLuint program = program_.Get();
    auto at = [program](const char* name) { return glGetUniformLocation(program, name); };
    // Filled by position, so the names must stay in the order of the fields in Uniforms; swapping
    // two would compile and send values to the wrong uniform. A name the linker dropped gives -1,
    // which glUniform calls ignore.
    uniforms_ = {at("uModel"),      at("uNormalMatrix"), at("uViewProj"),    at("uBaseColor"),
                 at("uEmission"),   at("uCutoff"),       at("uPremultiply"), at("uLightDir"),
                 at("uLightColor"), at("uAmbient"),      at("uFogMode"),     at("uFogParams"),
                 at("uFogColor"),   at("uCameraPos")};
    skyInverseViewProj_ = glGetUniformLocation(skyProgram_.Get(), "uInverseViewProj");
    skyHorizon_ = glGetUniformLocation(skyProgram_.Get(), "uHorizonColor");
    skyZenith_ = glGetUniformLocation(skyProgram_.Get(), "uZenithColor");
}

// Replaces the contents of an existing mesh in place or creates its GL objects on first use. It
// leaves no vertex array bound, so a caller in the middle of a frame must invalidate
// bound_.vertexArray.
void GlSceneRenderer::Upload(GpuMesh& mesh, const MeshData& data) {
    if (!mesh.vertexArray) {
        mesh.vertexArray.Reset(GenVertexArray());
        mesh.vertexBuffer.Reset(GenBuffer());
        mesh.indexBuffer.Reset(GenBuffer());
    }
    // The vertex array must be bound first, since it records both the index buffer binding and the
    // attribute layout set below. That lets Draw bind this one object and nothing else.
    glBindVertexArray(mesh.vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer.Get());
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Attributes 0 and 1 are the position and the normal; the surface vertex shader has to use the
    // same locations. The offsets are taken from MeshVertex, so reordering its fields is harmless,
    // but changing their types is not.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    mesh.indexCount = static_cast<int>(data.indices.size());
    glBindVertexArray(0);
}

void GlSceneRenderer::UploadPrimitives() {
    // The array index is the numeric value of the shape, which MeshFor relies on when it indexes
    // with renderer.Shape(). A new shape therefore needs a larger array as well.
    for (std::size_t shape = 0; shape < primitives_.size(); ++shape) {
        Upload(primitives_[shape], BuildPrimitiveMesh(static_cast<PrimitiveShape>(shape)));
        primitives_[shape].slot = nextMeshSlot_++;
    }
}

// Gives the GPU copy to draw, uploading it when the asset is new or its version has moved on. The
// pointer stays valid until the next sweep, as an unordered_map does not move its elements when
// others are inserted.
const GlSceneRenderer::GpuMesh* GlSceneRenderer::MeshFor(const MeshRenderer& renderer) {
    Mesh* mesh = renderer.GetMesh();
    if (mesh == nullptr) {
        return &primitives_[static_cast<std::size_t>(renderer.Shape())];
    }
    GpuMesh& gpu = meshes_[mesh->InstanceId()];
    if (!gpu.vertexArray || gpu.version != mesh->Version()) {
        // The slot is given once and kept through later uploads, so editing a mesh does not change
        // its place in the sort key.
        if (!gpu.vertexArray) {
            gpu.slot = nextMeshSlot_++;
            gpu.source = mesh;
        }
        Upload(gpu, mesh->Data());
        gpu.version = mesh->Version();
        // The upload bound vertex arrays of its own.
        bound_.vertexArray = ~0u;
    }
    // An empty mesh stays cached with its version, so it is not uploaded again each frame, but the
    // null makes CollectDrawItems skip it.
    return gpu.indexCount > 0 ? &gpu : nullptr;
}

// An id is an index into a list that only grows, so ids held in cached material states remain
// valid. The linear search runs only when a material is new or changed, not for each draw.
std::uint32_t GlSceneRenderer::PipelineIdOf(const PipelineState& pipeline) {
    const auto found = std::find(pipelines_.begin(), pipelines_.end(), pipeline);
    if (found != pipelines_.end()) {
        return static_cast<std::uint32_t>(found - pipelines_.begin());
    }
    pipelines_.push_back(pipeline);
    return static_cast<std::uint32_t>(pipelines_.size() - 1);
}

// Resolves what a material asks of GL and keeps it until the version changes. Both the pointer and
// the version are compared, so an entry left under the same id by another material is not taken
// for this one.
const GlSceneRenderer::MaterialState& GlSceneRenderer::StateFor(Material& material) {
    MaterialState& state = materials_[material.InstanceId()];
    if (state.material.Get() == &material && state.version == material.Version()) {
        return state;
    }
    // An empty handle means a new entry, or one whose material is gone; either takes a fresh slot.
    // A mere version change keeps the old one.
    if (!state.material) {
        state.slot = nextMaterialSlot_++;
    }
    state.material = &material;
    state.version = material.Version();
    // kSrcBlend decides for both factors: kDstBlend is read only when the source property exists.
    const bool hasBlend = material.HasProperty(shader_property::kSrcBlend);
    const int source = hasBlend ? material.GetInt(shader_property::kSrcBlend) : 1;
    const int destination = hasBlend ? material.GetInt(shader_property::kDstBlend) : 0;
    state.pipeline.blend = !(source == static_cast<int>(BlendFactor::One) &&
                             destination == static_cast<int>(BlendFactor::Zero));
    // With blending off the factors are set to one fixed pair, so that materials without blending
    // compare equal in PipelineIdOf and share an id if their depth writes agree.
    state.pipeline.source = state.pipeline.blend ? ToGl(source) : GL_ONE;
    state.pipeline.destination = state.pipeline.blend ? ToGl(destination) : GL_ZERO;
    state.pipeline.zWrite = !material.HasProperty(shader_property::kZWrite) ||
                            material.GetInt(shader_property::kZWrite) != 0;
    state.pipelineId = PipelineIdOf(state.pipeline);
    state.base = MaterialColor(material,
                               material.HasProperty(shader_property::kBaseColor)
                                   ? shader_property::kBaseColor
                                   : shader_property::kColor,
                               Color::White());
    state.emission = MaterialColor(material, shader_property::kEmissionColor, Color::Black());
    const float cutoff = material.HasProperty(shader_property::kCutoff)
                             ? material.GetFloat(shader_property::kCutoff)
                             : 0.5f;
    // The threshold counts only under the keyword; -1 stands for no alpha test, whatever kCutoff
    // holds.
    state.cutoff = material.IsKeywordEnabled("_ALPHATEST_ON") ? cutoff : -1.0f;
    state.premultiply = material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");
    // The uniforms may hold this material's colours of the old version.
    if (bound_.colors == &state) {
        bound_.colors = nullptr;
    }
    return state;
}

// Must run before any camera collects items, because erasing an entry frees what an item would
// point to. Targets are checked every frame, so that the GL memory of a released render texture
// goes soon; materials and meshes wait for the longer interval.
void GlSceneRenderer::SweepCaches() {
    for (auto it = targets_.begin(); it != targets_.end();) {
        RenderTexture* texture = it->second.texture.Get();
        it = texture == nullptr || !texture->IsCreated() ? targets_.erase(it) : std::next(it);
    }
    if (frameCount_ % kSweepFrames != 0) {
        return;
    }
    for (auto it = materials_.begin(); it != materials_.end();) {
        it = it->second.material ? std::next(it) : materials_.erase(it);
    }
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        it = it->second.source ? std::next(it) : meshes_.erase(it);
    }
}

// Returns the framebuffer for a texture, rebuilding it when the version differs, or null when GL
// refuses the combination. A rebuild leaves the new framebuffer bound, so callers fetch every
// target they need first and bind afterwards.
GlSceneRenderer::Target* GlSceneRenderer::TargetFor(RenderTexture& texture) {
    // A texture used before Create is created on use.
    texture.Create();
    Target& target = targets_[texture.InstanceId()];
    if (target.framebuffer && target.version == texture.Version()) {
        return &target;
    }
    // Assigning an empty Target drops the old GL objects before new ones are made; it also clears
    // the depth buffer of a texture that no longer asks for one.
    target = Target{};
    target.texture = &texture;
    target.version = texture.Version();
    const GLint filter = texture.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    target.color.Reset(GenTexture());
    glBindTexture(GL_TEXTURE_2D, target.color.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // The minifying filter must be set: GL's default expects mipmaps, and with only level 0 the
    // texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    target.framebuffer.Reset(GenFramebuffer());
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color.Get(),
                           0);
    // With 0 bits nothing is attached, and GL then lets every fragment pass the depth test, so
    // draw order alone decides. 16 and 32 get pure depth formats; any other positive count, such
    // as 24, gets 24 bits with stencil and needs the combined attachment point.
    if (texture.DepthBits() > 0) {
        const GLenum format = texture.DepthBits() == 16   ? GL_DEPTH_COMPONENT16
                              : texture.DepthBits() == 32 ? GL_DEPTH_COMPONENT32F
                                                          : GL_DEPTH24_STENCIL8;
        target.depth.Reset(GenRenderbuffer());
        glBindRenderbuffer(GL_RENDERBUFFER, target.depth.Get());
        glRenderbufferStorage(GL_RENDERBUFFER, format, texture.Width(), texture.Height());
        glFramebufferRenderbuffer(
            GL_FRAMEBUFFER,
            format == GL_DEPTH24_STENCIL8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
            GL_RENDERBUFFER, target.depth.Get());
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        log_.Error(fmt::format("Renderer: render texture \"{}\" ({} x {}) is not drawable",
                               texture.Name(), texture.Width(), texture.Height()));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Erasing the entry makes `target` dangle, hence the null return. It also means the next
        // use tries again and logs again.
        targets_.erase(texture.InstanceId());
        return nullptr;
    }
    return &target;
}

// Sets framebuffer, viewport and scissor together, so a clear or blit cannot use one target with
// the rectangle of another. Null means the game's frame in the window; a texture that cannot be
// drawn to falls back to that as well, and boundTarget_ then records null.
void GlSceneRenderer::BindTarget(RenderTexture* texture) {
    Target* target = texture ? TargetFor(*texture) : nullptr;
    if (texture != nullptr && target == nullptr) {
        texture = nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target->framebuffer.Get() : 0);
    if (texture != nullptr) {
        glViewport(0, 0, texture->Width(), texture->Height());
        glScissor(0, 0, texture->Width(), texture->Height());
    } else {
        glViewport(frame_.position.x, frame_.position.y, frame_.size.x, frame_.size.y);
        glScissor(frame_.position.x, frame_.position.y, frame_.size.x, frame_.size.y);
    }
    boundTarget_ = texture;
}

void GlSceneRenderer::Render(glm::ivec2 drawableSize, input::PixelRect frame) {
    stats_ = {};
    if (!Ready()) {
        return;
    }
    ++frameCount_;
    // Kept for BindTarget and Blit, which need the rectangle without being passed it; a Blit
    // between frames uses the one from the last Render.
    frame_ = frame;
    SweepCaches();
    // glClear obeys the scissor and the depth mask, so both are opened first. Otherwise the bars
    // would keep old pixels, or depth would keep old values if the last user had switched writes
    // off.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDepthMask(GL_TRUE);
    // The bars around the frame stay this plain black.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A camera's clear stays inside its frame.
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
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
        // Checked a second time because the handler just called may have disabled or destroyed
        // this very camera.
        if (camera && camera->IsActiveAndEnabled()) {
            RenderCamera(*camera);
        }
    }
    // Later drawing in the window starts from a known state: no scissor and the viewport on the
    // game's frame. Clearing boundTarget_ keeps a Blit between frames from going back to a texture
    // that may no longer exist.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(frame_.position.x, frame_.position.y, frame_.size.x, frame_.size.y);
    boundTarget_ = nullptr;
}

// Fills the target with one triangle at no depth, so everything drawn later covers it. The inverse
// matrix leads from clip space back to the world, which the gradient needs to follow the view.
void GlSceneRenderer::DrawSky(Camera& camera, Color sky) {
    const glm::mat4 inverse =
        glm::inverse(camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    // Lighter towards the horizon, a little deeper overhead.
    const glm::vec3 base(sky.r, sky.g, sky.b);
    // A channel of 0.5 becomes 0.5 * 0.65 + 0.35 = 0.675 at the horizon and 0.4 at the zenith.
    const glm::vec3 horizon = glm::mix(base, glm::vec3(1.0f), 0.35f);
    const glm::vec3 zenith = base * 0.8f;
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glUseProgram(skyProgram_.Get());
    glUniformMatrix4fv(skyInverseViewProj_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(skyHorizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(skyZenith_, 1, glm::value_ptr(zenith));
    // No vertex data is read, yet a core profile refuses to draw without a bound vertex array; the
    // empty one satisfies it, and the shader has to make the three corners itself.
    glBindVertexArray(emptyVertexArray_.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats_.drawCalls += 1;
    stats_.stateChanges += 2;
}

void GlSceneRenderer::RenderCamera(Camera& camera) {
    BindTarget(camera.TargetTexture());
    const RenderSettings& settings = runtime_.Service<RenderSettings>();
    GLbitfield clear = 0;
    Color background = camera.BackgroundColor();
    const bool sky = camera.ClearFlags() == CameraClearFlags::Skybox;
    switch (camera.ClearFlags()) {
        case CameraClearFlags::Skybox:
            background = SkyColor(settings, camera);
            // Colour is not cleared here because DrawSky paints over it. A Depth camera clears the
            // same bits but draws no sky, and so keeps the picture of earlier cameras beneath its
            // own.
            clear = GL_DEPTH_BUFFER_BIT;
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
        // A depth clear does nothing while depth writes are masked off.
        glDepthMask(GL_TRUE);
        glClear(clear);
    }
    if (sky) {
        DrawSky(camera, background);
    }
    // Whatever ran since the last camera (the sky, a blit, the UI of the last frame) left GL in a
    // state this renderer does not track.
    bound_ = BoundState{};
    // The program has to be current before SetFrameUniforms, as glUniform calls write to the
    // program in use.
    glUseProgram(program_.Get());
    SetFrameUniforms(camera);
    // Collecting may upload meshes and so change the vertex array binding; it follows the reset of
    // bound_ and is complete before the first draw.
    CollectDrawItems(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    for (const DrawItem& item : items_) {
        Draw(item);
    }
    // Culling stays on for the next camera's sky, which does not set the front face itself, so a
    // mirrored last object must not leave it clockwise.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
}

// Uploads what is the same for all draws of one camera. It runs once per camera, because the
// matrices and position differ while the light and fog are read again from the settings.
void GlSceneRenderer::SetFrameUniforms(Camera& camera) {
    const RenderSettings& settings = runtime_.Service<RenderSettings>();
    const glm::mat4 viewProj = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    glUniformMatrix4fv(uniforms_.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    const glm::vec3 cameraPos = camera.GetTransform().Position();
    glUniform3fv(uniforms_.cameraPos, 1, glm::value_ptr(cameraPos));

    const Light* sun = settings.Sun();
    // A missing or disabled sun is replaced by the first registered light. With no light at all
    // the colour stays black, so the downward default direction only keeps the vector from being
    // zero.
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

    // 0 is kept for no fog, so each mode is sent one higher than its enum value; the shader's
    // numbering must match.
    const int fogMode = !settings.Fog() ? 0 : static_cast<int>(settings.GetFogMode()) + 1;
    glUniform1i(uniforms_.fogMode, fogMode);
    glUniform3f(uniforms_.fogParams, settings.FogDensity(), settings.FogStartDistance(),
                settings.FogEndDistance());
    const Color fog = settings.FogColor();
    glUniform3f(uniforms_.fogColor, fog.r, fog.g, fog.b);
}

// Builds the sorted draw list for one camera. Only the layer mask, a missing material and an empty
// mesh leave a renderer out; objects outside the view are still collected.
void GlSceneRenderer::CollectDrawItems(Camera& camera) {
    items_.clear();
    const glm::vec3 cameraPos = camera.GetTransform().Position();
    const unsigned mask = camera.CullingMask();
    for (MeshRenderer* renderer : runtime_.Service<RenderRegistry>().Renderers()) {
        // Layer 3 tests the bit 1 << 3 = 8. The layer must lie in 0 to 31, as a larger shift is
        // undefined.
        if ((mask & (1u << renderer->Owner().Layer())) == 0) {
            continue;
        }
        Material* material = renderer->SharedMaterial();
        if (material == nullptr) {
            continue;
        }
        const GpuMesh* mesh = MeshFor(*renderer);
        if (mesh == nullptr) {
            continue;
        }
        const MaterialState& state = StateFor(*material);
        const glm::mat4& model = renderer->GetTransform().LocalToWorldMatrix();
        const int queue = material->RenderQueue();
        // Sorted queues measure from the camera to the object's origin, the fourth column of the
        // model matrix, not to its nearest surface. Large or overlapping transparent objects can
        // therefore sort differently from how they look.
        const std::uint64_t key =
            queue >= render_queue::kFirstSorted
                ? SortedKey(queue, glm::distance(glm::vec3(model[3]), cameraPos))
                : OpaqueKey(queue, state.pipelineId, state.slot, mesh->slot);
        items_.push_back({key, renderer, &state, mesh, model});
    }
    // Stable: draws of one key keep the order their renderers were enabled in.
    std::stable_sort(items_.begin(), items_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
}

// The -1 and ~0u values in a fresh BoundState equal no real setting, so the first draw of each
// camera sets what it needs.
void GlSceneRenderer::ApplyPipeline(const PipelineState& pipeline) {
    if (bound_.blend != static_cast<int>(pipeline.blend)) {
        bound_.blend = pipeline.blend;
        pipeline.blend ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
        ++stats_.stateChanges;
    }
    // The factors have no effect while blending is off, so they are left alone. If an opaque draw
    // falls between two blended ones with the same factors, only the enable flag is switched.
    if (pipeline.blend &&
        (bound_.source != pipeline.source || bound_.destination != pipeline.destination)) {
        bound_.source = pipeline.source;
        bound_.destination = pipeline.destination;
        glBlendFunc(pipeline.source, pipeline.destination);
        ++stats_.stateChanges;
    }
    if (bound_.zWrite != static_cast<int>(pipeline.zWrite)) {
        bound_.zWrite = pipeline.zWrite;
        glDepthMask(pipeline.zWrite ? GL_TRUE : GL_FALSE);
        ++stats_.stateChanges;
    }
}

void GlSceneRenderer::SetFrontFace(int frontFace) {
    if (bound_.frontFace != frontFace) {
        bound_.frontFace = frontFace;
        glFrontFace(static_cast<GLenum>(frontFace));
        ++stats_.stateChanges;
    }
}

void GlSceneRenderer::Draw(const DrawItem& item) {
    const MaterialState& state = *item.state;
    const MeshRenderer& renderer = *item.renderer;
    ApplyPipeline(state.pipeline);

    const bool block = !renderer.PropertyBlock().IsEmpty();
    // A block's colours belong to one renderer, so they are sent each time, and bound_.colors is
    // then null so that the next draw sends its own. Cutoff and premultiply come from the material
    // either way.
    if (block || bound_.colors != &state || bound_.colorsVersion != state.version) {
        const Material& material = *state.material;
        const Color base = block ? BaseColorOf(renderer, material) : state.base;
        const Color emission =
            block ? ColorOf(renderer, material, shader_property::kEmissionColor, Color::Black())
                  : state.emission;
        glUniform4f(uniforms_.baseColor, base.r, base.g, base.b, base.a);
        glUniform3f(uniforms_.emission, emission.r, emission.g, emission.b);
        glUniform1f(uniforms_.cutoff, state.cutoff);
        glUniform1i(uniforms_.premultiply, state.premultiply ? 1 : 0);
        bound_.colors = block ? nullptr : &state;
        bound_.colorsVersion = state.version;
        ++stats_.stateChanges;
    }

    // Normals need the inverse transpose to stay perpendicular under uneven scale: a scale of (2,
    // 1, 1) multiplies them by (0.5, 1, 1). The sign of the determinant below shows mirroring:
    // (-1, 1, 1) gives -1 and turns the front face, while (-1, -1, 1) gives +1 and does not.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.model));
    glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(item.model));
    glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // A mirrored object turns its triangles over.
    SetFrontFace(glm::determinant(glm::mat3(item.model)) < 0.0f ? GL_CW : GL_CCW);

    if (bound_.vertexArray != item.mesh->vertexArray.Get()) {
        bound_.vertexArray = item.mesh->vertexArray.Get();
        glBindVertexArray(bound_.vertexArray);
        ++stats_.stateChanges;
    }
    // The null is an offset of 0 into the index buffer recorded in the vertex array; the type must
    // match the 32-bit indices that Upload stored.
    glDrawElements(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
}

// Copies colour only, stretched to fill the whole destination, or the game's frame when the
// destination is null. Blitting a texture onto itself does nothing, and neither does a blit with a
// target that could not be built.
void GlSceneRenderer::Blit(RenderTexture& source, RenderTexture* destination) {
    if (&source == destination) {
        return;
    }
    Target* from = TargetFor(source);
    Target* to = destination ? TargetFor(*destination) : nullptr;
    if (from == nullptr || (destination != nullptr && to == nullptr)) {
        return;
    }
    const input::PixelRect into =
        destination ? input::PixelRect{{0, 0}, {destination->Width(), destination->Height()}}
                    : frame_;
    // Both targets were fetched before this point, because building one binds its framebuffer and
    // would undo these two bindings.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer.Get());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to ? to->framebuffer.Get() : 0);
    // The scissor holds the blit to the destination, as it holds a camera's clear.
    glScissor(into.position.x, into.position.y, into.size.x, into.size.y);
    glBlitFramebuffer(0, 0, source.Width(), source.Height(), into.position.x, into.position.y,
                      into.position.x + into.size.x, into.position.y + into.size.y,
                      GL_COLOR_BUFFER_BIT,
                      source.Filter() == TextureFilter::Point ? GL_NEAREST : GL_LINEAR);
    // Back to the target of the camera being drawn, if any.
    BindTarget(boundTarget_);
}

// Reads the window's framebuffer, so call it after Render and before the buffers are swapped;
// after a swap the back buffer's contents are undefined.
std::vector<unsigned char> GlSceneRenderer::ReadScreen(input::PixelRect frame) const {
    const glm::ivec2 size = frame.size;
    const auto rowBytes = static_cast<std::size_t>(size.x) * 4;
    std::vector<unsigned char> bottomUp(rowBytes * static_cast<std::size_t>(size.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(frame.position.x, frame.position.y, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE,
                 bottomUp.data());
    std::vector<unsigned char> topDown(bottomUp.size());
    // GL delivers the bottom row first, so the rows are turned round: with a height of 3, row 0
    // goes to 2, row 1 stays and row 2 goes to 0.
    for (int row = 0; row < size.y; ++row) {
        std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>(rowBytes) * row, rowBytes,
                    topDown.begin() + static_cast<std::ptrdiff_t>(rowBytes) * (size.y - 1 - row));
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
    glValidateProgram(program_.Get());
    return 1;
}

}  // namespace engine::render

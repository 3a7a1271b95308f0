/*
 * Draws the particles of all particle systems as camera-facing quads in one draw call. The
 * constructor builds the program and the vertex layout; Render() rebuilds the vertices on the CPU
 * each time, uploads them and draws them blended into the default framebuffer. The constructor,
 * Render() and the destructor all need the same GL context current. If the program does not link,
 * program_ stays 0 and Render() does nothing.
 */
#include "engine/render/gl_particle_renderer.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat4x4.hpp>

#include "engine/camera/camera.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/particle_systems.h"
#include "engine/render/gl_program.h"

namespace engine::render {

namespace {

constexpr const char* kParticleVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A round dot that fades out towards its rim.
constexpr const char* kParticleFragmentShader = R"(#version 330 core
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    float r = length(vCorner);
    if (r > 1.0) {
        discard;
    }
    fragColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.5, 1.0, r)));
}
)";

// Two triangles per quad. The corners also reach the fragment shader, where a distance of 1 from
// the centre is the rim of the dot.
const glm::vec2 kCorners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};

}  // namespace

GlParticleRenderer::GlParticleRenderer(Runtime& runtime, Logger& log) : runtime_(runtime) {
    program_ = LinkProgram(kParticleVertexShader, kParticleFragmentShader, log);
    if (program_ == 0) {
        return;
    }
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array records the layout and the buffer bound when each attribute is set, so both
    // are bound before the attributes.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto attribute = [](GLuint location, GLint size, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 3, offsetof(Vertex, position));
    attribute(1, 2, offsetof(Vertex, corner));
    attribute(2, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
}

GlParticleRenderer::~GlParticleRenderer() {
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (vertexArray_ != 0) {
        glDeleteVertexArrays(1, &vertexArray_);
    }
    if (program_ != 0) {
        glDeleteProgram(program_);
    }
}

void GlParticleRenderer::Render(const input::PixelRect& frame, Camera* camera) {
    // Cameras that draw into a texture are skipped, since the output goes to the window's
    // framebuffer.
    if (program_ == 0 || camera == nullptr || camera->TargetTexture() != nullptr) {
        return;
    }
    // Clearing keeps the capacity, so later frames seldom allocate.
    vertices_.clear();
    const Transform& view = camera->Owner().GetTransform();
    const glm::vec3 right = view.Right();
    const glm::vec3 up = view.Up();
    for (const fx::ParticleSystem* system : runtime_.Service<fx::ParticleSystems>().All()) {
        for (const fx::Particle& particle : system->Particles()) {
            const float half = particle.size * 0.5f;
            // Fades over the last third of its life.
            const float left = 1.0f - particle.age / particle.lifetime;
            // With age 1.5 of lifetime 2, left is 0.25 and alpha is scaled by 0.75; above a third
            // it is capped at 1.
            const glm::vec4 color{particle.color.r, particle.color.g, particle.color.b,
                                  particle.color.a * std::min(1.0f, left * 3.0f)};
            for (const glm::vec2 corner : kCorners) {
                // The camera's right and up axes turn the quad towards it. With size 2, half is 1
                // and the corner (-1, 1) lies at position - right + up.
                vertices_.push_back(
                    {particle.position + (right * corner.x + up * corner.y) * half, corner, color});
            }
        }
    }
    if (vertices_.empty()) {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(frame.position.x, frame.position.y, frame.size.x, frame.size.y);
    glUseProgram(program_);
    const glm::mat4 viewProj = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    glBindVertexArray(vertexArray_);
    // The array buffer binding is not part of the vertex array, so glBufferData needs it bound
    // again.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    // Particles are tested against the scene's depth but do not write their own, so one quad
    // cannot cut out another behind it. They are not sorted.
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    // Depth writes must come back on, because the mask also applies to clearing the depth buffer.
    // Culling stays off and depth testing on after the call.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

}  // namespace engine::render

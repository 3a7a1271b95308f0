#pragma once

#include "engine/input/portrait_frame.h"

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class Logger;
class Runtime;
}  // namespace engine

namespace engine::render {

// Draws the live particles of the Runtime's particle systems as quads facing the camera, round
// and soft at the edges, blended over the scene and hidden behind nearer scene objects. Needs a
// current GL 3.3 context for its whole life; its vertex list is reused from frame to frame.
class GlParticleRenderer {
public:
    GlParticleRenderer(Runtime& runtime, Logger& log);
    ~GlParticleRenderer();
    GlParticleRenderer(const GlParticleRenderer&) = delete;
    GlParticleRenderer& operator=(const GlParticleRenderer&) = delete;

    // Into the screen, as `camera` sees it; nothing without a camera.
    // Draws into `frame`, the part of the window the game sees.
    void Render(const input::PixelRect& frame, Camera* camera);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };

    Runtime& runtime_;
    unsigned program_ = 0;
    int viewProj_ = -1;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::render

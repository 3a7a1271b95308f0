#pragma once

namespace engine::render {

// What one drawn frame asked of GL: draw calls, and changes of pipeline state (blending, depth
// writes, face winding, bound vertex arrays, programs and textures) and of material uniforms.
struct RenderStats {
    int drawCalls = 0;
    int stateChanges = 0;

    RenderStats& operator+=(const RenderStats& other) {
        drawCalls += other.drawCalls;
        stateChanges += other.stateChanges;
        return *this;
    }
};

}  // namespace engine::render

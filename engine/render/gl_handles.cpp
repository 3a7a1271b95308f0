/*
 * Wraps the OpenGL calls that create and delete single names, so that GlName and its users need no
 * GL header. These calls act on the current context, which must be the one that owns the name.
 */
#include "engine/render/gl_handles.h"

#include <epoxy/gl.h>

namespace engine::render {

namespace gl_delete {
void Buffer(unsigned name) {
    glDeleteBuffers(1, &name);
}
void VertexArray(unsigned name) {
    glDeleteVertexArrays(1, &name);
}
void Texture(unsigned name) {
    glDeleteTextures(1, &name);
}
void Framebuffer(unsigned name) {
    glDeleteFramebuffers(1, &name);
}
void Renderbuffer(unsigned name) {
    glDeleteRenderbuffers(1, &name);
}
void Program(unsigned name) {
    glDeleteProgram(name);
}
}  // namespace gl_delete

unsigned GenBuffer() {
    // Starts at 0, which GlName treats as empty, in case GL writes no name.
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
}
unsigned GenVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return name;
}
unsigned GenTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}
unsigned GenFramebuffer() {
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return name;
}
unsigned GenRenderbuffer() {
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return name;
}

}  // namespace engine::render

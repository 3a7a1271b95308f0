/*
 * Builds a GL program from two shader sources, logging the driver's message on failure and
 * deleting whatever was made so far. It needs a current GL context, and the caller owns the
 * program returned.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>
#include <fmt/format.h>

#include "engine/core/log.h"

namespace engine::render {

namespace {

GLuint Compile(GLenum kind, const char* source, Logger& log) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        log.Error(fmt::format("Renderer: shader did not compile: {}", text));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, Logger& log) {
    const GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, log);
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, log);
    // Both shaders are compiled before this check, so one run reports the errors of both. GL
    // ignores deletion of the name 0.
    if (vertex == 0 || fragment == 0) {
        glDeleteShader(vertex);
        glDeleteShader(fragment);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here; it goes away with the program, so no
    // later path has to release it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log.Error(fmt::format("Renderer: shaders did not link: {}", text));
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace engine::render

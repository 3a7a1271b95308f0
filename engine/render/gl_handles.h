#pragma once

#include <utility>

// Owning handles for OpenGL names, as sdl_handles.h holds SDL objects. Each deletes its name when
// it goes, in the context current then (the renderers are destroyed while their window's context
// is current). No GL header is included: the names are plain unsigned integers and the deleting
// and generating functions live in gl_handles.cpp, so the renderers' headers stay free of GL.
namespace engine::render {

template <void (*Delete)(unsigned)>
class GlName {
public:
    GlName() = default;
    explicit GlName(unsigned name) : name_(name) {}
    ~GlName() { Reset(); }
    GlName(GlName&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlName& operator=(GlName&& other) noexcept {
        if (this != &other) {
            Reset(std::exchange(other.name_, 0));
        }
        return *this;
    }
    GlName(const GlName&) = delete;
    GlName& operator=(const GlName&) = delete;

    unsigned Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset(unsigned name = 0) {
        if (name_ != 0) {
            Delete(name_);
        }
        name_ = name;
    }

private:
    unsigned name_ = 0;
};

namespace gl_delete {
void Buffer(unsigned name);
void VertexArray(unsigned name);
void Texture(unsigned name);
void Framebuffer(unsigned name);
void Renderbuffer(unsigned name);
void Program(unsigned name);
}  // namespace gl_delete

using GlBuffer = GlName<gl_delete::Buffer>;
using GlVertexArray = GlName<gl_delete::VertexArray>;
using GlTexture = GlName<gl_delete::Texture>;
using GlFramebuffer = GlName<gl_delete::Framebuffer>;
using GlRenderbuffer = GlName<gl_delete::Renderbuffer>;
using GlProgram = GlName<gl_delete::Program>;

// A new name of each kind.
unsigned GenBuffer();
unsigned GenVertexArray();
unsigned GenTexture();
unsigned GenFramebuffer();
unsigned GenRenderbuffer();

}  // namespace engine::render

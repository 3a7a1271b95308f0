#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"
#include "engine/input/portrait_frame.h"
#include "engine/render/gl_handles.h"
#include "engine/render/render_stats.h"
#include "engine/render/text_rasterizer.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_vertex.h"

namespace engine {
class Camera;
class Logger;
class Runtime;
namespace ui {
class Text;
}
}  // namespace engine

namespace engine::render {

// Draws the UI with OpenGL over the scene, in the order of ui::UiDrawList: first the world-space
// canvases as the given camera sees them (hidden behind nearer scene objects), then the
// screen-space canvases over everything. Images are solid rectangles, or their sprite (a Sprite
// asset registered under the image's sprite name) tinted by their colour, simple, sliced or
// filled (ui::BuildImageQuads); texts are drawn run by run with their style, in lines split at
// line breaks and aligned in their rectangle. What a mask clips away is discarded per pixel by a
// second program, used only for the batches under a mask. Needs a current GL 3.3 context for its
// whole life.
class GlUiRenderer {
public:
    GlUiRenderer(Runtime& runtime, Logger& log, const std::filesystem::path& fontDirectory = {});
    ~GlUiRenderer() = default;
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Ready() const { return plain_.name && clipped_.name; }
    // Draws into `frame`, a rectangle of the drawable in pixels from its lower-left corner, whose
    // lower-left corner is the screen's origin.
    void Render(input::PixelRect frame, Camera* worldCamera);
    // What the last Render asked of GL.
    const RenderStats& Stats() const { return stats_; }

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Program {
        GlProgram name;
        int viewProj = -1;
        int worldToCanvas = -1;
        int clipRect = -1;
    };
    struct Texture {
        GlTexture name;
        int width = 0;
        int height = 0;
        long long lastUsed = 0;
        // For sprites: their size and border.
        ui::SpriteFrame frame;
    };
    struct Batch {
        unsigned texture;
        // The index of the clip in the draw list, or -1.
        int clip;
        bool desaturate;
        int first;
        int count;
    };
    // A text laid out: pieces of one style, in lines.
    struct TextPiece {
        const Texture* texture;
        Color color;
        float width;
        float height;
    };
    struct TextLine {
        std::size_t firstPiece;
        float width;
        float height;
    };

    Program BuildProgram(bool clipped, bool desaturated);
    // The program that draws the batch. The grey ones are built by the first Flush that needs
    // them.
    const Program& ProgramFor(const Batch& batch) const;
    unsigned Upload(int width, int height, const unsigned char* rgba, bool smooth);
    const Texture* SpriteTexture(const std::string& name);
    const Texture* TextTexture(std::string_view text, bool bold, int pixelSize);
    void SweepTextTextures();

    void AddElement(const ui::UiElement& element, bool screenSpace);
    // The element's quads tinted by `tint`.
    void AddGeometry(const ui::UiElement& element, bool screenSpace, Color tint);
    void AddText(const ui::UiElement& element, const ui::Text& text, bool screenSpace, Color tint);
    // The quad's uv are fractions of the image from its lower-left corner; `clip` is the index
    // of its clip in the draw list, or -1. While capture_ is set, the quad goes there instead.
    void AddQuad(const glm::mat4& toWorld, const ui::ImageQuad& quad, Color color, unsigned texture,
                 int clip);
    // A graphic's triangle stream, its alphas multiplied by `alpha`.
    void AddStream(const glm::mat4& toWorld, const ui::UiVertexStream& stream, float alpha,
                   int clip);
    // Makes the last batch one of `texture` under `clip` in the current element's look.
    Batch& BatchFor(unsigned texture, int clip);
    void Flush(const glm::mat4& viewProj);

    Runtime& runtime_;
    Logger& log_;
    Program plain_;
    Program clipped_;
    Program greyPlain_;
    Program greyClipped_;
    bool greyBuilt_ = false;
    GlVertexArray vertexArray_;
    GlBuffer vertexBuffer_;
    GlTexture white_;
    TextRasterizer text_;
    // The frame's shared draw list, while Render runs.
    const ui::UiDrawList* list_ = nullptr;
    RenderStats stats_;
    std::unordered_map<std::string, Texture> sprites_;
    // Sprites that could not be drawn, and whether something was registered under the name.
    std::unordered_map<std::string, bool> missingSprites_;
    std::unordered_map<std::string, Texture> texts_;
    std::string textKey_;
    TextRasterizer::Image scratch_;
    std::vector<TextPiece> pieces_;
    std::vector<TextLine> lines_;
    ui::ImageQuads quads_;
    // The triangles of a graphic with mesh modifiers, in its own space, while they are made.
    ui::UiVertexStream captured_;
    ui::UiVertexStream* capture_ = nullptr;
    // Whether the element being added is drawn in grey.
    bool desaturate_ = false;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    long long frame_ = 0;
};

}  // namespace engine::render

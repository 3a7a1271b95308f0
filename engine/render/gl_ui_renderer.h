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
#include "engine/render/text_rasterizer.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_draw_list.h"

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
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    bool Ready() const { return plain_.name != 0 && clipped_.name != 0; }
    void Render(glm::ivec2 screenSize, Camera* worldCamera);

private:
    struct Vertex {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    struct Program {
        unsigned name = 0;
        int viewProj = -1;
        int worldToCanvas = -1;
        int clipRect = -1;
    };
    struct Texture {
        unsigned name = 0;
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

    Program BuildProgram(bool clipped);
    unsigned Upload(int width, int height, const unsigned char* rgba, bool smooth);
    void Release(Texture& texture);
    const Texture* SpriteTexture(const std::string& name);
    const Texture* TextTexture(std::string_view text, bool bold, int pixelSize);
    void SweepTextTextures();

    void AddElement(const ui::UiElement& element, bool screenSpace);
    void AddText(const ui::UiElement& element, const ui::Text& text, bool screenSpace);
    // The quad's uv are fractions of the image from its lower-left corner; `clip` is the index
    // of its clip in the draw list, or -1.
    void AddQuad(const glm::mat4& toWorld, const ui::ImageQuad& quad, Color color, unsigned texture,
                 int clip);
    void Flush(const glm::mat4& viewProj);

    Runtime& runtime_;
    Logger& log_;
    Program plain_;
    Program clipped_;
    unsigned vertexArray_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned white_ = 0;
    TextRasterizer text_;
    ui::UiDrawList list_;
    std::unordered_map<std::string, Texture> sprites_;
    // Sprites that could not be drawn, and whether something was registered under the name.
    std::unordered_map<std::string, bool> missingSprites_;
    std::unordered_map<std::string, Texture> texts_;
    std::string textKey_;
    TextRasterizer::Image scratch_;
    std::vector<TextPiece> pieces_;
    std::vector<TextLine> lines_;
    ui::ImageQuads quads_;
    std::vector<Vertex> vertices_;
    std::vector<Batch> batches_;
    long long frame_ = 0;
};

}  // namespace engine::render

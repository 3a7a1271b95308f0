/*
 * Turns the frame's UI draw list into textured triangles and draws them in list order. Render goes
 * over the list for world-space canvases when it is given a camera, then for the others;
 * AddElement and the methods under it append to vertices_ and batches_, and Flush uploads and
 * draws both, then empties them. Blending without depth writes lets the order decide what covers
 * what, so batches are never sorted. Sprites and texts are kept as textures between frames.
 * Batches hold bare texture names, so a texture has to outlive the Flush that draws it.
 */
#include "engine/render/gl_ui_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include <epoxy/gl.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/camera/camera.h"
#include "engine/core/runtime.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"
#include "engine/graphics/sprite.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_shaders.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::render {

namespace {

// Text textures not drawn for this many frames are freed.
constexpr long long kTextTextureFrames = 300;

glm::vec4 ToVec4(Color color) {
    return {color.r, color.g, color.b, color.a};
}

// The left end of a line of `width` in the text's rectangle.
float AlignX(ui::TextAnchor anchor, const ui::Rect& rect, float width) {
    switch (anchor) {
        case ui::TextAnchor::UpperLeft:
        case ui::TextAnchor::MiddleLeft:
        case ui::TextAnchor::LowerLeft:
            return rect.min.x;
        case ui::TextAnchor::UpperCenter:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::LowerCenter:
            return rect.Center().x - width * 0.5f;
        default:
            return rect.Max().x - width;
    }
}

// The top of the first line for a block of `height`.
float AlignTop(ui::TextAnchor anchor, const ui::Rect& rect, float height) {
    // y grows upwards, so the top is the larger value: for a rectangle from y = 0 to 100 and a
    // block 30 high it is 100, 65 or 30.
    switch (anchor) {
        case ui::TextAnchor::UpperLeft:
        case ui::TextAnchor::UpperCenter:
        case ui::TextAnchor::UpperRight:
            return rect.Max().y;
        case ui::TextAnchor::MiddleLeft:
        case ui::TextAnchor::MiddleCenter:
        case ui::TextAnchor::MiddleRight:
            return rect.Center().y + height * 0.5f;
        default:
            return rect.min.y + height;
    }
}

}  // namespace

// BuildProgram runs in the initialiser list and reports through log_, so log_ has to stay declared
// ahead of plain_ and clipped_ in the class. The GL context must already be current here.
GlUiRenderer::GlUiRenderer(Runtime& runtime, Logger& log,
                           const std::filesystem::path& fontDirectory)
    : runtime_(runtime),
      log_(log),
      plain_(BuildProgram(false, false)),
      clipped_(BuildProgram(true, false)),
      text_(log, fontDirectory) {
    vertexArray_.Reset(GenVertexArray());
    vertexBuffer_.Reset(GenBuffer());
    // The vertex array remembers, for each attribute, the buffer bound when glVertexAttribPointer
    // is called, so vertexBuffer_ is bound before the loop. Flush later replaces the buffer's
    // contents without touching the attributes.
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    // The attributes in the order of the shader's locations: float vectors of `size`.
    const std::pair<int, std::size_t> attributes[] = {
        {3, offsetof(Vertex, position)}, {2, offsetof(Vertex, uv)}, {4, offsetof(Vertex, color)}};
    for (GLuint location = 0; location < std::size(attributes); ++location) {
        const auto [size, offset] = attributes[location];
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset));
    }
    glBindVertexArray(0);
    const unsigned char white[4] = {255, 255, 255, 255};
    white_.Reset(Upload(1, 1, white, false));
}

GlUiRenderer::Program GlUiRenderer::BuildProgram(bool clipped, bool desaturated) {
    // GLSL wants the version line first, so the defines go between it and the body. Both stages
    // get the same prefix, which keeps the CLIP outputs and inputs paired.
    const std::string prefix = std::string(kUiShaderVersion) + (clipped ? kUiClipDefine : "") +
                               (desaturated ? kUiDesaturateDefine : "");
    Program program;
    program.name.Reset(LinkProgram((prefix + kUiVertexShaderBody).c_str(),
                                   (prefix + kUiFragmentShaderBody).c_str(), log_));
    // A failed link returns a Program with no name and its locations at -1. Ready then stops
    // Render for the plain and clipped programs, while ProgramFor falls back for the grey ones.
    if (program.name) {
        const GLuint name = program.name.Get();
        program.viewProj = glGetUniformLocation(name, "uViewProj");
        program.worldToCanvas = glGetUniformLocation(name, "uWorldToCanvas");
        program.clipRect = glGetUniformLocation(name, "uClipRect");
        glUseProgram(name);
        glUniform1i(glGetUniformLocation(name, "uTexture"), 0);
    }
    return program;
}

unsigned GlUiRenderer::Upload(int width, int height, const unsigned char* rgba, bool smooth) {
    const GLuint name = GenTexture();
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    // Only level 0 is uploaded and GL's default minifying filter expects mipmaps, so without this
    // the texture would be incomplete and could not be sampled properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

const GlUiRenderer::Texture* GlUiRenderer::SpriteTexture(const std::string& name) {
    // Nothing erases from sprites_, so a sprite stays as first uploaded and the pointer returned
    // stays valid while the renderer lives; an unordered_map doesn't move its elements when it
    // grows.
    if (auto it = sprites_.find(name); it != sprites_.end()) {
        return &it->second;
    }
    Resources& assets = runtime_.Assets();
    const bool registered = assets.Has(name);
    // The stored flag says whether the name was registered at the last failure. False and still
    // unregistered: no new try. False but registered now: one more try. True: what was registered
    // gave no usable sprite, so the name is given up for good.
    auto missing = missingSprites_.find(name);
    // A sprite found wanting is tried again only once something is registered under its name.
    if (missing != missingSprites_.end() && (missing->second || !registered)) {
        return nullptr;
    }
    const Sprite* sprite = registered ? assets.Load<Sprite>(name) : nullptr;
    if (sprite == nullptr || sprite->Empty()) {
        if (missing == missingSprites_.end()) {
            log_.Error(
                fmt::format("UI: sprite \"{}\" is missing, drawn as a plain rectangle", name));
        }
        missingSprites_[name] = registered;
        return nullptr;
    }
    Texture& texture = sprites_[name];
    texture.width = sprite->Width();
    texture.height = sprite->Height();
    const SpriteBorder& border = sprite->Border();
    texture.frame = {{texture.width, texture.height},
                     {border.left, border.bottom, border.right, border.top}};
    texture.name.Reset(Upload(texture.width, texture.height, sprite->Pixels().data(), true));
    return &texture;
}

const GlUiRenderer::Texture* GlUiRenderer::TextTexture(std::string_view text, bool bold,
                                                       int pixelSize) {
    // Style, size and text make the key: bold "Hi" at 24 pixels is "b24:Hi". Without the colon,
    // "2a" at size 1 and "a" at size 12 would share "r12a".
    textKey_.assign(bold ? "b" : "r");
    textKey_.append(std::to_string(pixelSize)).append(":").append(text);
    auto it = texts_.find(textKey_);
    if (it == texts_.end()) {
        if (!text_.Rasterize(text, bold, pixelSize, scratch_)) {
            return nullptr;
        }
        Texture texture;
        texture.width = scratch_.width;
        texture.height = scratch_.height;
        texture.name.Reset(Upload(texture.width, texture.height, scratch_.rgba.data(), true));
        it = texts_.emplace(textKey_, std::move(texture)).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

void GlUiRenderer::SweepTextTextures() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        // Render calls this on every 60th frame, so a text goes 301 to 360 frames after its last
        // use: one last used in frame 130 survives the sweep of 420 (290 frames) and goes in that
        // of 480 (350).
        if (frame_ - it->second.lastUsed > kTextTextureFrames) {
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

GlUiRenderer::Batch& GlUiRenderer::BatchFor(unsigned texture, int clip) {
    // Only the last batch is compared, since joining an earlier one would change the drawing
    // order: textures A, B, A give three batches. A new batch starts at the current end of
    // vertices_, so callers ask for it before they append.
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().clip != clip ||
        batches_.back().desaturate != desaturate_) {
        batches_.push_back({texture, clip, desaturate_, static_cast<int>(vertices_.size()), 0});
    }
    return batches_.back();
}

void GlUiRenderer::AddQuad(const glm::mat4& toWorld, const ui::ImageQuad& quad, Color color,
                           unsigned texture, int clip) {
    if (capture_ != nullptr) {
        ui::AppendQuad(*capture_, quad, color, texture);
        return;
    }
    const glm::vec4 tint = ToVec4(color);
    auto corner = [&](float x, float y, float u, float v) {
        // Images are stored top row first: the top edge samples v = 0.
        return Vertex{glm::vec3(toWorld * glm::vec4(x, y, 0.0f, 1.0f)), {u, 1.0f - v}, tint};
    };
    const glm::vec2 min = quad.rect.min;
    const glm::vec2 max = quad.rect.Max();
    const Vertex corners[4] = {corner(min.x, min.y, quad.uvMin.x, quad.uvMin.y),
                               corner(max.x, min.y, quad.uvMax.x, quad.uvMin.y),
                               corner(max.x, max.y, quad.uvMax.x, quad.uvMax.y),
                               corner(min.x, max.y, quad.uvMin.x, quad.uvMax.y)};
    BatchFor(texture, clip).count += 6;
    constexpr auto& order = ui::kQuadCorners;
    vertices_.insert(vertices_.end(), {corners[order[0]], corners[order[1]], corners[order[2]],
                                       corners[order[3]], corners[order[4]], corners[order[5]]});
}

void GlUiRenderer::AddStream(const glm::mat4& toWorld, const ui::UiVertexStream& stream,
                             float alpha, int clip) {
    // A batch is chosen per vertex, so the three vertices of a triangle must carry the same
    // texture; otherwise the triangle would be split between two batches and later ones drawn from
    // the wrong corners.
    for (const ui::UiVertex& vertex : stream) {
        ++BatchFor(vertex.texture, clip).count;
        glm::vec4 color = ToVec4(vertex.color);
        color.a *= alpha;
        vertices_.push_back({glm::vec3(toWorld * glm::vec4(vertex.position, 0.0f, 1.0f)),
                             {vertex.uv.x, 1.0f - vertex.uv.y},
                             color});
    }
}

void GlUiRenderer::AddText(const ui::UiElement& element, const ui::Text& text, bool screenSpace,
                           Color tint) {
    // Drawn at the size it has on screen, so glyphs stay sharp under the canvas scale.
    const float scale = screenSpace ? glm::length(glm::vec3(element.localToWorld[0])) : 1.0f;
    // The negated test also rejects NaN. Sizes below are divided by scale, so an element squashed
    // to nothing draws no text.
    if (!(scale > 0.0f) || !std::isfinite(scale)) {
        return;
    }
    std::vector<TextPiece>& pieces = pieces_;
    std::vector<TextLine>& lines = lines_;
    pieces.clear();
    lines.clear();
    // Glyphs are rasterised in screen pixels and measured back in the element's units: size 20 at
    // scale 1.5 gives 30 pixels, and a texture 45 pixels wide takes up 30 units, which
    // localToWorld enlarges to 45 again.
    const int basePixels =
        std::clamp(static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * scale)), 1,
                   TextRasterizer::kMaxPixelSize);
    lines.push_back({0, 0.0f, static_cast<float>(text_.LineSkip(false, basePixels)) / scale});
    for (const ui::TextRun& run : text.Runs()) {
        const int pixels =
            std::clamp(static_cast<int>(std::lround(static_cast<float>(run.fontSize) * scale)), 1,
                       TextRasterizer::kMaxPixelSize);
        // A run's colour replaces the tint's red, green and blue but still fades with it: alpha
        // 0.5 under a tint of 0.5 gives 0.25.
        Color color = run.color.value_or(tint);
        color.a = run.color ? run.color->a * tint.a : tint.a;
        const float lineHeight = static_cast<float>(text_.LineSkip(run.bold, pixels)) / scale;
        std::string_view rest = run.text;
        while (true) {
            const std::size_t cut = rest.find('\n');
            const std::string_view piece = rest.substr(0, cut);
            TextLine& line = lines.back();
            line.height = std::max(line.height, lineHeight);
            // The pointer kept in the piece holds until the text is drawn, because adding to
            // texts_ moves no element and the sweep waits for the end of Render.
            if (const Texture* texture = TextTexture(piece, run.bold, pixels)) {
                const float width = static_cast<float>(texture->width) / scale;
                pieces.push_back(
                    {texture, color, width, static_cast<float>(texture->height) / scale});
                line.width += width;
            }
            if (cut == std::string_view::npos) {
                break;
            }
            lines.push_back({pieces.size(), 0.0f, lineHeight});
            rest.remove_prefix(cut + 1);
        }
    }
    float total = 0.0f;
    for (const TextLine& line : lines) {
        total += line.height;
    }
    float top = AlignTop(text.Alignment(), element.rect, total);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const TextLine& line = lines[i];
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstPiece : pieces.size();
        float x = AlignX(text.Alignment(), element.rect, line.width);
        for (std::size_t p = line.firstPiece; p < end; ++p) {
            const TextPiece& piece = pieces[p];
            AddQuad(element.localToWorld, {{{x, top - piece.height}, {piece.width, piece.height}}},
                    piece.color, piece.texture->name.Get(), element.clip);
            x += piece.width;
        }
        top -= line.height;
    }
}

void GlUiRenderer::AddElement(const ui::UiElement& element, bool screenSpace) {
    const Material* material = element.graphic->GetMaterial();
    // BatchFor reads desaturate_, so it is settled before any vertex is added. Only a value of
    // exactly 1 turns the element grey.
    desaturate_ = material != nullptr && material->GetFloat(shader_property::kDesaturate) == 1.0f;
    if (!element.modified) {
        AddGeometry(element, screenSpace, element.color);
        return;
    }
    // The modifiers see the graphic's own colours; the groups' alpha applies to what they make.
    captured_.clear();
    // While this is set AddQuad fills captured_ instead of vertices_. It has to be cleared
    // afterwards, or the quads of later elements would be lost to the capture too.
    capture_ = &captured_;
    AddGeometry(element, screenSpace, element.graphic->GetColor());
    capture_ = nullptr;
    AddStream(element.localToWorld, element.graphic->ModifiedStream(captured_), element.groupAlpha,
              element.clip);
}

void GlUiRenderer::AddGeometry(const ui::UiElement& element, bool screenSpace, Color tint) {
    if (const auto* text = dynamic_cast<const ui::Text*>(element.graphic)) {
        AddText(element, *text, screenSpace, tint);
        return;
    }
    unsigned texture = white_.Get();
    const ui::SpriteFrame* frame = nullptr;
    const auto* image = dynamic_cast<const ui::Image*>(element.graphic);
    if (image != nullptr && !image->Sprite().empty()) {
        if (const Texture* sprite = SpriteTexture(image->Sprite())) {
            texture = sprite->name.Get();
            frame = &sprite->frame;
        }
    }
    const int clip = element.clip;
    if (image == nullptr) {
        AddQuad(element.localToWorld, {element.rect}, tint, texture, clip);
        return;
    }
    const int count = ui::BuildImageQuads(*image, element.rect, frame, quads_);
    for (int i = 0; i < count; ++i) {
        AddQuad(element.localToWorld, quads_[static_cast<std::size_t>(i)], tint, texture, clip);
    }
}

const GlUiRenderer::Program& GlUiRenderer::ProgramFor(const Batch& batch) const {
    const bool clipped = batch.clip >= 0;
    if (!batch.desaturate) {
        return clipped ? clipped_ : plain_;
    }
    const Program& grey = clipped ? greyClipped_ : greyPlain_;
    // A grey program that failed to build (its error is logged) leaves the batch in colour.
    if (!grey.name) {
        return clipped ? clipped_ : plain_;
    }
    return grey;
}

void GlUiRenderer::Flush(const glm::mat4& viewProj) {
    if (vertices_.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    // The grey programs are tried once, whether or not they link. This comes before the loop
    // because BuildProgram changes the program in use, which the loop tracks in current.
    if (!greyBuilt_ && std::any_of(batches_.begin(), batches_.end(),
                                   [](const Batch& batch) { return batch.desaturate; })) {
        greyBuilt_ = true;
        greyPlain_ = BuildProgram(false, true);
        greyClipped_ = BuildProgram(true, true);
    }
    const Program* current = nullptr;
    int currentClip = -1;
    unsigned currentTexture = 0;
    for (const Batch& batch : batches_) {
        const Program& program = ProgramFor(batch);
        if (&program != current) {
            current = &program;
            // Uniforms belong to a program, so a clip set in clipped_ is unknown to greyClipped_
            // and must be sent again even when the index is the same.
            currentClip = -1;
            glUseProgram(program.name.Get());
            glUniformMatrix4fv(program.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            ++stats_.stateChanges;
        }
        if (batch.clip >= 0 && batch.clip != currentClip) {
            currentClip = batch.clip;
            const ui::UiClip& clip = list_->Clips()[static_cast<std::size_t>(batch.clip)];
            glUniformMatrix4fv(program.worldToCanvas, 1, GL_FALSE,
                               glm::value_ptr(clip.worldToCanvas));
            glUniform4f(program.clipRect, clip.rect.min.x, clip.rect.min.y, clip.rect.Max().x,
                        clip.rect.Max().y);
            ++stats_.stateChanges;
        }
        if (batch.texture != currentTexture) {
            currentTexture = batch.texture;
            glBindTexture(GL_TEXTURE_2D, batch.texture);
            ++stats_.stateChanges;
        }
        glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
        ++stats_.drawCalls;
    }
    vertices_.clear();
    batches_.clear();
}

void GlUiRenderer::Render(input::PixelRect frame, Camera* worldCamera) {
    stats_ = {};
    if (!Ready()) {
        return;
    }
    ++frame_;
    list_ = &runtime_.Service<ui::UiSystem>().DrawList();
    const glm::ivec2 screenSize = frame.size;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(frame.position.x, frame.position.y, screenSize.x, screenSize.y);
    glBindVertexArray(vertexArray_.Get());
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // UI leaves no depth behind, so elements in the same plane cover each other by list order and
    // not by depth.
    glDepthMask(GL_FALSE);

    if (worldCamera != nullptr) {
        for (const ui::UiElement& element : list_->Elements()) {
            if (element.rootCanvas->GetRenderMode() == ui::RenderMode::WorldSpace) {
                AddElement(element, false);
            }
        }
        // Nearer scene objects hide world-space UI, when the camera drew to the screen.
        if (worldCamera->TargetTexture() == nullptr) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        Flush(worldCamera->ProjectionMatrix() * worldCamera->WorldToCameraMatrix());
    }

    glDisable(GL_DEPTH_TEST);
    for (const ui::UiElement& element : list_->Elements()) {
        if (element.rootCanvas->GetRenderMode() != ui::RenderMode::WorldSpace) {
            AddElement(element, true);
        }
    }
    // One unit is one pixel, with the origin at the frame's lower-left corner: in a frame 1920
    // wide, x = 960 is the middle. The wide depth range keeps elements with a z offset of up to
    // 10000 either way from being cut off.
    Flush(glm::ortho(0.0f, static_cast<float>(screenSize.x), 0.0f, static_cast<float>(screenSize.y),
                     -10000.0f, 10000.0f));

    // Depth writes have to come back on, as glClear leaves the depth buffer alone while they are
    // off.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    list_ = nullptr;
    // This waits until after both flushes, when nothing left to draw uses a text texture.
    if (frame_ % 60 == 0) {
        SweepTextTextures();
    }
}

}  // namespace engine::render

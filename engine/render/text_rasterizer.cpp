/*
 * Turns strings into RGBA images through SDL_ttf, opening fonts on first use. Both font paths are
 * settled in the constructor; Rasterize and LineSkip then go through FontFor, which keeps each
 * style and size in fonts_ until destruction. If the library did not start, FontFor returns null
 * and both methods give their failure result.
 */
#include "engine/render/text_rasterizer.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <system_error>

#include <SDL2/SDL_ttf.h>

#include "engine/core/log.h"
#include "engine/render/sdl_handles.h"

namespace engine::render {

namespace {

constexpr const char* kSystemFontDirectory = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFontNames[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// The error_code overload makes a failed file check count as "not there" instead of throwing. The
// system path is returned unchecked, so a font missing there shows up when FontFor opens it.
std::filesystem::path FontFile(const std::filesystem::path& fontDirectory, const char* name) {
    std::error_code error;
    if (!fontDirectory.empty() && std::filesystem::is_regular_file(fontDirectory / name, error)) {
        return fontDirectory / name;
    }
    return std::filesystem::path(kSystemFontDirectory) / name;
}

}  // namespace

struct TextRasterizer::Font {
    TTF_Font* font = nullptr;
    ~Font() {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
};

TextRasterizer::TextRasterizer(Logger& log, const std::filesystem::path& fontDirectory)
    : log_(log),
      ready_(TTF_Init() == 0),
      fontFiles_{FontFile(fontDirectory, kFontNames[0]), FontFile(fontDirectory, kFontNames[1])} {
    if (!ready_) {
        log_.Error(fmt::format("Text: the font library did not start: {}", TTF_GetError()));
    }
}

// Members are destroyed after this body, which would be after TTF_Quit, so the map has to be
// emptied by hand.
TextRasterizer::~TextRasterizer() {
    // Fonts close before the library that owns them.
    fonts_.clear();
    if (ready_) {
        TTF_Quit();
    }
}

// Sizes are clamped before the lookup, so 0 shares the entry of 1 and 900 that of 512. A failed
// open stays in the map as an entry with a null font: it is not tried again, and the error is
// logged once per style, not per size.
TextRasterizer::Font* TextRasterizer::FontFor(bool bold, int pixelSize) {
    if (!ready_) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    std::unique_ptr<Font>& slot = fonts_[{bold, pixelSize}];
    if (!slot) {
        slot = std::make_unique<Font>();
        slot->font = TTF_OpenFont(fontFiles_[bold ? 1 : 0].c_str(), pixelSize);
        if (slot->font == nullptr && !reportedMissing_[bold ? 1 : 0]) {
            reportedMissing_[bold ? 1 : 0] = true;
            log_.Error(fmt::format("Text: font \"{}\" could not be opened: {}",
                                   fontFiles_[bold ? 1 : 0].string(), TTF_GetError()));
        }
    }
    return slot->font != nullptr ? slot.get() : nullptr;
}

int TextRasterizer::LineSkip(bool bold, int pixelSize) {
    Font* font = FontFor(bold, pixelSize);
    return font ? TTF_FontLineSkip(font->font) : 0;
}

bool TextRasterizer::Rasterize(std::string_view text, bool bold, int pixelSize, Image& out) {
    Font* font = FontFor(bold, pixelSize);
    if (font == nullptr || text.empty()) {
        return false;
    }
    // A string_view need not end in a zero byte, which SDL_ttf relies on.
    const std::string terminated(text);
    SdlSurfacePtr drawn(
        TTF_RenderUTF8_Blended(font->font, terminated.c_str(), SDL_Color{255, 255, 255, 255}));
    if (!drawn) {
        return false;
    }
    SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) {
        return false;
    }
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const auto* source = static_cast<const unsigned char*>(rgba->pixels);
    // Rows are copied singly because a surface's pitch may exceed width * 4. With width 10 and
    // pitch 48, row 2 is read from byte 96 and written at byte 80.
    for (int row = 0; row < out.height; ++row) {
        std::copy_n(source + static_cast<std::ptrdiff_t>(row) * rgba->pitch, out.width * 4,
                    out.rgba.begin() + static_cast<std::ptrdiff_t>(row) * out.width * 4);
    }
    return true;
}

}  // namespace engine::render

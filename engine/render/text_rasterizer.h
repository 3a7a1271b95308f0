#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Logger;
}

namespace engine::render {

// Draws text into images with SDL_ttf: DejaVu Sans, or DejaVu Sans Bold for bold runs, white on
// transparent so the renderer can tint it. The fonts come from `fontDirectory` when it holds them
// (the game's own copy), else from the system's font folder. Fonts are opened once per style and
// pixel size.
class TextRasterizer {
public:
    explicit TextRasterizer(Logger& log, const std::filesystem::path& fontDirectory = {});
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    struct Image {
        int width = 0;
        int height = 0;
        // 8-bit RGBA, top row first.
        std::vector<unsigned char> rgba;
    };
    // False (after one error line per font) when the font cannot be opened or the text not drawn.
    bool Rasterize(std::string_view text, bool bold, int pixelSize, Image& out);
    // The distance between the baselines of two lines; 0 without the font.
    int LineSkip(bool bold, int pixelSize);

    static constexpr int kMaxPixelSize = 512;

private:
    struct Font;
    Font* FontFor(bool bold, int pixelSize);

    Logger& log_;
    bool ready_;
    std::map<std::pair<bool, int>, std::unique_ptr<Font>> fonts_;
    bool reportedMissing_[2] = {false, false};
    std::filesystem::path fontFiles_[2];
};

}  // namespace engine::render

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

// Writes 8-bit RGBA pixels, top row first, as a PNG file. Empty on success, else the reason.
std::string WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<unsigned char>& rgba);

// An image file read as 8-bit RGBA pixels, top row first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

// Reads a PNG (or any image SDL_image reads) into `image`. Empty on success, else the reason, and
// `image` is left as it was.
std::string ReadPng(const std::filesystem::path& path, PngImage& image);

}  // namespace engine::render

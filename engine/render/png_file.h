#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine::render {

// Writes 8-bit RGBA pixels, top row first, as a PNG file. Empty on success, else the reason.
std::string WritePng(const std::filesystem::path& path, int width, int height,
                     const std::vector<unsigned char>& rgba);

}  // namespace engine::render

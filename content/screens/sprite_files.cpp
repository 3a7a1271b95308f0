/*
 * Makes the PNG files of a folder available as sprites without decoding them at start-up. The
 * folder is listed once, and each new name gets a factory that reads its file when it is called.
 */
#include "content/screens/sprite_files.h"

#include <fmt/format.h>

#include <memory>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/graphics/sprite.h"
#include "engine/render/png_file.h"

namespace content {

void RegisterSpriteFiles(engine::Resources& resources, engine::Logger& log,
                         const std::filesystem::path& folder) {
    // With an error code, the iterator's constructor reports a missing folder here instead of
    // throwing.
    std::error_code error;
    std::filesystem::directory_iterator files(folder, error);
    if (error) {
        log.Error(fmt::format("Sprites: the folder \"{}\" cannot be read: {}", folder.string(),
                              error.message()));
        return;
    }
    for (const std::filesystem::directory_entry& file : files) {
        // The comparison is case-sensitive, so "a.PNG" is passed over.
        if (file.path().extension() != ".png") {
            continue;
        }
        const std::string name = "Sprites/" + file.path().stem().string();
        if (resources.Has(name)) {
            continue;
        }
        // The factory outlives this loop, so it copies the name and the path. It holds the logger
        // by reference, so the logger must live as long as the factory can be called.
        resources.RegisterFactory(
            name, [&log, name, path = file.path()]() -> std::unique_ptr<engine::Asset> {
                engine::render::PngImage image;
                if (const std::string failure = engine::render::ReadPng(path, image);
                    !failure.empty()) {
                    log.Error(
                        fmt::format("Sprites: \"{}\" cannot be read: {}", path.string(), failure));
                    return nullptr;
                }
                return std::make_unique<engine::Sprite>(name, image.width, image.height,
                                                        std::move(image.rgba));
            });
    }
}

}  // namespace content

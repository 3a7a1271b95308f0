/*
 * Feeds a configuration asset from text or from a file: the file version loads all the bytes and
 * passes them to the text version, which lets the asset's own ReadFields pick its values.
 */
#include "app/config/config_asset.h"

#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "app/config/asset_fields.h"
#include "engine/core/log.h"

bool ReadConfigText(ConfigAsset& asset, std::string_view text, std::string_view fileName,
                    engine::Logger& log) {
    return AssetFields::ReadText(text, fileName, log,
                                 [&asset](AssetFields& fields) { asset.ReadFields(fields); });
}

bool ReadConfigFile(ConfigAsset& asset, const std::filesystem::path& file, engine::Logger& log) {
    const std::string fileName = file.filename().string();
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream contents;
    if (stream) {
        contents << stream.rdbuf();
    }
    // An empty file passes this test, because the failed copy marks only the output stream; the
    // JSON parser then reports it.
    if (!stream || stream.bad()) {
        log.Error(fmt::format("[Config] {}: the file could not be read ({}); the defaults are used",
                              fileName, file.string()));
        return false;
    }
    return ReadConfigText(asset, contents.str(), fileName, log);
}

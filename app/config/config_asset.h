#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/resources.h"

class AssetFields;

namespace engine {
class Logger;
}

// A configuration asset: a data asset whose values come from a JSON file of the content. A new
// asset holds the defaults; reading a file changes only the fields the file sets correctly.
class ConfigAsset : public engine::Asset {
public:
    virtual void ReadFields(AssetFields& fields) = 0;
};

// Reads `text`, the contents of `fileName`, into `asset`; false after an error line when the
// text is no JSON object (the asset then keeps its defaults).
bool ReadConfigText(ConfigAsset& asset, std::string_view text, std::string_view fileName,
                    engine::Logger& log);
// The same for a file; a file that cannot be read is an error line naming it.
bool ReadConfigFile(ConfigAsset& asset, const std::filesystem::path& file, engine::Logger& log);

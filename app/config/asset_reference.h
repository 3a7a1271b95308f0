#pragma once

#include <string>

namespace engine {
class Asset;
class Material;
class Template;
}  // namespace engine

// A configuration asset's reference to another asset (an object template, a sprite, a
// material), kept as its resource path and looked up in the current Runtime's resources when
// it is used, so the assets it names may be registered after the configuration is read. An
// empty path is no reference.
struct AssetReference {
    std::string path;

    bool IsSet() const { return !path.empty(); }
    // The asset at the path, or null (after the resources' error line when the path is set).
    engine::Asset* Find() const;
    // The object template at the path, or null.
    engine::Template* FindTemplate() const;
    // The material at the path, or null.
    engine::Material* FindMaterial() const;

    friend bool operator==(const AssetReference&, const AssetReference&) = default;
};

#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/type_name.h"

namespace engine {

class SceneObject;

// Something loadable by path that is not part of a scene: a template or a data asset.
class Asset : public Object {
public:
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// An object tree kept out of every scene, to be copied into one by Runtime::Instantiate. Its
// objects are never active and never see a lifecycle callback.
class Template final : public Asset {
public:
    explicit Template(std::string name);
    ~Template() override;
    SceneObject& Root() const { return *root_; }

private:
    std::unique_ptr<SceneObject> root_;
};

// Maps paths such as "Levels/Level 1" to assets. An asset is either registered ready-made or
// made by its factory on first load and kept.
class Resources {
public:
    explicit Resources(Logger& log) : log_(log) {}
    ~Resources();

    void Register(std::string path, std::unique_ptr<Asset> asset);
    void RegisterFactory(std::string path, std::function<std::unique_ptr<Asset>()> factory);
    bool Has(const std::string& path) const;

    // The asset at `path` as a T, or null after an error line naming the path (missing) or the
    // classes (not a T).
    template <class T>
    T* Load(const std::string& path) {
        Asset* asset = Find(path);
        if (asset == nullptr) {
            return nullptr;
        }
        if (auto* typed = dynamic_cast<T*>(asset)) {
            return typed;
        }
        ReportWrongClass(path, *asset, NamesOf(typeid(T)).shortName);
        return nullptr;
    }

private:
    Asset* Find(const std::string& path);
    void ReportWrongClass(const std::string& path, const Asset& asset, std::string_view wanted);

    struct Entry {
        std::unique_ptr<Asset> asset;
        std::function<std::unique_ptr<Asset>()> factory;
    };
    Logger& log_;
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace engine

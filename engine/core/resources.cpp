/*
 * Stores assets by path and makes those with a factory when they are first looked up. Load goes
 * through Find, which logs a missing or unmade asset, and then calls ReportWrongClass if the cast
 * fails.
 */
#include "engine/core/resources.h"

#include <fmt/format.h>

#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace engine {

// The root takes a copy of the name because the body still needs it to name the asset.
Template::Template(std::string name) : root_(SceneObject::Make(name, nullptr)) {
    SetName(std::move(name));
}

Template::~Template() = default;

Resources::~Resources() = default;

void Resources::Register(std::string path, std::unique_ptr<Asset> asset) {
    // Registering a path again replaces its entry and destroys the old asset, so pointers from
    // earlier loads stop being valid.
    entries_[std::move(path)] = Entry{std::move(asset), nullptr};
}

void Resources::RegisterFactory(std::string path, std::function<std::unique_ptr<Asset>()> factory) {
    entries_[std::move(path)] = Entry{nullptr, std::move(factory)};
}

bool Resources::Has(const std::string& path) const {
    return entries_.count(path) != 0;
}

Asset* Resources::Find(const std::string& path) {
    auto it = entries_.find(path);
    if (it == entries_.end()) {
        log_.Error(fmt::format("Resource \"{}\" was not found", path));
        return nullptr;
    }
    Entry& entry = it->second;
    // The factory stays in the entry; if it returns null, the next lookup calls it again.
    if (!entry.asset && entry.factory) {
        entry.asset = entry.factory();
    }
    if (!entry.asset) {
        log_.Error(fmt::format("Resource \"{}\" could not be made", path));
    }
    return entry.asset.get();
}

void Resources::ReportWrongClass(const std::string& path, const Asset& asset,
                                 std::string_view wanted) {
    log_.Error(
        fmt::format("Resource \"{}\" is a {}, not a {}", path, asset.ShortTypeName(), wanted));
}

}  // namespace engine

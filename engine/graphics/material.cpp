/*
 * Keeps a material's properties in unsorted vectors, one per value type, searched linearly by
 * identifier through Find and Put. Keywords are stored as identifiers too, so they compare as
 * integers. Changes raise version_, while refused values and keyword calls that alter nothing
 * leave it alone.
 */
#include "engine/graphics/material.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/graphics/blend_factor.h"
#include "engine/graphics/shader_property.h"

namespace engine {

Material::Material(std::string name) {
    SetName(std::move(name));
}

// The name is set after the base copy so that it replaces the one taken from `other`. The version
// is not inherited: it starts at 0 and the property copy raises it to 1.
Material::Material(const Material& other, std::string name) : Asset(other) {
    SetName(std::move(name));
    CopyPropertiesFrom(other);
}

template <class V>
const V* Material::Find(const std::vector<Property<V>>& list, int id) {
    // The result points into the vector, so a later Put that appends may invalidate it.
    for (const Property<V>& property : list) {
        if (property.id == id) {
            return &property.value;
        }
    }
    return nullptr;
}

template <class V>
void Material::Put(std::vector<Property<V>>& list, int id, V value) {
    // Raised before the search so that overwriting and appending both count, even when the value
    // is the same as before.
    ++version_;
    for (Property<V>& property : list) {
        if (property.id == id) {
            property.value = value;
            return;
        }
    }
    list.push_back({id, value});
}

bool Material::HasProperty(int id) const {
    // The lists are independent: one identifier may hold a colour and a float at once, and either
    // is enough here.
    return Find(colors_, id) || Find(floats_, id) || Find(ints_, id);
}

Color Material::GetColor(int id) const {
    const Color* found = Find(colors_, id);
    return found ? *found : Color::Clear();
}

void Material::SetColor(int id, Color color) {
    Put(colors_, id, color);
}

float Material::GetFloat(int id) const {
    const float* found = Find(floats_, id);
    return found ? *found : 0.0f;
}

void Material::SetFloat(int id, float value) {
    if (!std::isfinite(value)) {
        OwningRuntime().Log().Error(fmt::format(
            "Material \"{}\": float property refused, {} is not finite", Name(), value));
        return;
    }
    Put(floats_, id, value);
}

int Material::GetInt(int id) const {
    const int* found = Find(ints_, id);
    return found ? *found : 0;
}

void Material::SetInt(int id, int value) {
    Put(ints_, id, value);
}

void Material::EnableKeyword(std::string_view keyword) {
    const int id = ShaderPropertyId(keyword);
    // Keeps identifiers unique, which DisableKeyword relies on: it erases a single entry.
    if (std::find(keywords_.begin(), keywords_.end(), id) == keywords_.end()) {
        keywords_.push_back(id);
        ++version_;
    }
}

void Material::DisableKeyword(std::string_view keyword) {
    const int id = ShaderPropertyId(keyword);
    if (auto it = std::find(keywords_.begin(), keywords_.end(), id); it != keywords_.end()) {
        keywords_.erase(it);
        ++version_;
    }
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), ShaderPropertyId(keyword)) !=
           keywords_.end();
}

void Material::SetRenderQueue(int queue) {
    // -1 is stored as it is, and RenderQueue() then reports 2000.
    if (queue < render_queue::kFromShader || queue > 5000) {
        OwningRuntime().Log().Error(fmt::format(
            "Material \"{}\": render queue {} refused, it must lie in [-1, 5000]", Name(), queue));
        return;
    }
    renderQueue_ = queue;
    ++version_;
}

// Replaces whole lists, so properties that `other` lacks disappear. The version goes on from this
// material's own count: at 7, copying from one at 3 gives 8, not a number a renderer may already
// have seen.
void Material::CopyPropertiesFrom(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    ints_ = other.ints_;
    keywords_ = other.keywords_;
    renderQueue_ = other.renderQueue_;
    ++version_;
}

}  // namespace engine

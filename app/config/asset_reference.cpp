/*
 * Resolves the stored path through the current Runtime's resources; the three lookups differ only
 * in the type they ask for. Nothing is kept between calls, and an unset path gives null before the
 * Runtime is touched.
 */
#include "app/config/asset_reference.h"

#include "common/misc/current_runtime.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/graphics/material.h"

engine::Asset* AssetReference::Find() const {
    if (!IsSet()) {
        return nullptr;
    }
    return common::CurrentRuntime().Assets().Load<engine::Asset>(path);
}

engine::Template* AssetReference::FindTemplate() const {
    if (!IsSet()) {
        return nullptr;
    }
    return common::CurrentRuntime().Assets().Load<engine::Template>(path);
}

engine::Material* AssetReference::FindMaterial() const {
    if (!IsSet()) {
        return nullptr;
    }
    return common::CurrentRuntime().Assets().Load<engine::Material>(path);
}

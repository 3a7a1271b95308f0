#pragma once

#include <glm/vec4.hpp>

#include <map>
#include <string>

#include "engine/core/ref.h"
#include "engine/graphics/render_texture.h"

namespace engine {

// Textures and vectors every shader can read by name (Runtime::Service<ShaderGlobals>()). The
// renderer's own programs read none of them yet; screen effects are their readers.
class ShaderGlobals {
public:
    void SetGlobalTexture(const std::string& name, RenderTexture* texture) {
        textures_[name] = texture;
    }
    void SetGlobalVector(const std::string& name, glm::vec4 value) { vectors_[name] = value; }
    // Null when unset or destroyed.
    RenderTexture* GlobalTexture(const std::string& name) const {
        auto found = textures_.find(name);
        return found == textures_.end() ? nullptr : found->second.Get();
    }
    const glm::vec4* GlobalVector(const std::string& name) const {
        auto found = vectors_.find(name);
        return found == vectors_.end() ? nullptr : &found->second;
    }

private:
    std::map<std::string, Ref<RenderTexture>> textures_;
    std::map<std::string, glm::vec4> vectors_;
};

}  // namespace engine

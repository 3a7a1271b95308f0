#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {

// Names of the 32 object layers. Layer 0 is "Default"; content names the others.
class Layers {
public:
    static constexpr int kCount = 32;

    Layers() { names_[0] = "Default"; }

    // The layer's number, or -1 when no layer has that name.
    int NameToLayer(std::string_view name) const {
        for (int i = 0; i < kCount; ++i) {
            if (!names_[i].empty() && names_[i] == name) {
                return i;
            }
        }
        return -1;
    }
    // The layer's name; empty for an unnamed or out-of-range layer.
    std::string LayerToName(int layer) const {
        return layer >= 0 && layer < kCount ? names_[layer] : std::string();
    }
    void SetName(int layer, std::string name) {
        if (layer >= 0 && layer < kCount) {
            names_[layer] = std::move(name);
        }
    }
    // A mask with the bits of the named layers; unknown names add nothing.
    template <class... Names>
    unsigned GetMask(const Names&... names) const {
        unsigned mask = 0;
        ((mask |= NameToLayer(names) >= 0 ? 1u << NameToLayer(names) : 0u), ...);
        return mask;
    }

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine

#pragma once

#include <optional>
#include <vector>

#include "engine/core/color.h"

namespace engine {

// Per-renderer colour overrides: a colour set here replaces the material's colour of the same
// identifier for that one renderer, without copying the material.
class MaterialPropertyBlock {
public:
    void SetColor(int id, Color color) {
        for (Entry& entry : colors_) {
            if (entry.id == id) {
                entry.color = color;
                return;
            }
        }
        colors_.push_back({id, color});
    }
    std::optional<Color> FindColor(int id) const {
        for (const Entry& entry : colors_) {
            if (entry.id == id) {
                return entry.color;
            }
        }
        return std::nullopt;
    }
    Color GetColor(int id) const { return FindColor(id).value_or(Color::Clear()); }
    bool IsEmpty() const { return colors_.empty(); }
    void Clear() { colors_.clear(); }

private:
    struct Entry {
        int id;
        Color color;
    };
    std::vector<Entry> colors_;
};

}  // namespace engine

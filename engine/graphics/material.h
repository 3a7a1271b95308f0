#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/resources.h"
#include "engine/graphics/blend_factor.h"

namespace engine {

// What a surface looks like: named colour, float and integer properties, keywords and a render
// queue. The renderer reads "_BaseColor" (else "_Color", else white), "_EmissionColor" (black
// when absent), "_SrcBlend", "_DstBlend" and "_ZWrite", the keywords "_ALPHATEST_ON" (with
// "_Cutoff", 0.5 when absent) and "_ALPHAPREMULTIPLY_ON", and the queue. Properties are found by
// identifier (ShaderPropertyId); an absent one reads as the zero value.
class Material : public Asset {
public:
    explicit Material(std::string name = {});
    // A copy with its own identity and the same properties, named `name`.
    Material(const Material& other, std::string name);

    bool HasProperty(int id) const;
    Color GetColor(int id) const;
    void SetColor(int id, Color color);
    float GetFloat(int id) const;
    // NaN and infinities are refused with an error line.
    void SetFloat(int id, float value);
    int GetInt(int id) const;
    void SetInt(int id, int value);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // render_queue::kFromShader (-1) means the shader's own queue, render_queue::kGeometry.
    int RenderQueue() const { return renderQueue_ < 0 ? render_queue::kGeometry : renderQueue_; }
    void SetRenderQueue(int queue);
    // Raised on every change, so a renderer can keep derived state until the next one.
    unsigned Version() const { return version_; }

    // Copies every property, keyword and the queue of `other` (not its name).
    void CopyPropertiesFrom(const Material& other);

private:
    template <class V>
    struct Property {
        int id;
        V value;
    };
    template <class V>
    static const V* Find(const std::vector<Property<V>>& list, int id);
    template <class V>
    void Put(std::vector<Property<V>>& list, int id, V value);

    std::vector<Property<Color>> colors_;
    std::vector<Property<float>> floats_;
    std::vector<Property<int>> ints_;
    std::vector<int> keywords_;
    int renderQueue_ = -1;
    unsigned version_ = 0;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/ref.h"
#include "engine/ui/mesh_modifier.h"

namespace engine {
class Material;
}

namespace engine::ui {

class Canvas;

// Base of everything the UI draws (images, texts): a tint colour, white by default, a material
// (none by default; the renderer greys what it draws when the material's "_Desaturate" is 1),
// and whether pointer hits stop at it. Drawn and hit only under an enabled canvas.
class Graphic : public Behaviour {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Null when none is set or the material has been destroyed.
    Material* GetMaterial() const;
    void SetMaterial(Material* material);
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }
    virtual bool IsText() const { return false; }

    // The nearest enabled canvas on this object or above it, or null.
    Canvas* FindCanvas() const;

    // The graphic's own triangle stream `base` as the mesh modifiers on its object leave it.
    const UiVertexStream& ModifiedStream(const UiVertexStream& base) const;

private:
    Color color_ = Color::White();
    Ref<Material> material_;
    bool raycastTarget_ = true;
    mutable ModifiedMesh modifiedMesh_;
};

// How an image covers its rectangle with its sprite.
enum class ImageType {
    // The whole sprite stretched over the rectangle.
    Simple,
    // The sprite's border (see Sprite) kept at its size, one sprite pixel a canvas unit: corners
    // fixed, edges stretched along, the middle stretched both ways. Where the rectangle is
    // narrower or lower than the two borders, both shrink in proportion until they meet. A
    // sprite without a border, or no sprite, draws as Simple.
    Sliced,
    // Only the share FillAmount of the rectangle, from the left or the bottom, with the same
    // share of the sprite (a bar that empties).
    Filled,
};
enum class FillMethod { Horizontal, Vertical };

// A rectangle filled with its colour, or with a sprite tinted by it. Pointer hits take the whole
// rectangle, whatever the type draws of it.
class Image : public Graphic {
public:
    // The sprite's resource name; empty draws a plain rectangle.
    const std::string& Sprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    ImageType Type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0 to 1; values beyond are clamped, NaN and infinities refused with an error line.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    float fillAmount_ = 1.0f;
};

}  // namespace engine::ui

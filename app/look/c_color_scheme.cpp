/*
 * Turns each tag's target reference into a plain pointer, which BSColorScheme checks for null
 * before it colours anything.
 */
#include "app/look/c_color_scheme.h"

#include "engine/graphics/mesh_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

engine::ui::Image* CImageColorScheme::TargetImage() const {
    return _targetImage.Get();
}

engine::ui::Text* CTextColorScheme::TargetText() const {
    return _targetText.Get();
}

engine::MeshRenderer* CRendererColorScheme::TargetRenderer() const {
    return _targetRenderer.Get();
}

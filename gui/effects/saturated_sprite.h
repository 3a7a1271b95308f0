#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class Material;
namespace ui {
class Image;
}
}  // namespace engine

namespace Vessmark::Gui {

// Gives one image its own copy of its material (a new material when it has none) with
// "_Desaturate" at 1, from its first frame until it is destroyed.
class SaturatedSprite final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> saturatedImage;

protected:
    void OnObjectFirstFrame() override;
    void OnObjectDestroyed() override;

private:
    engine::Ref<engine::Material> copy_;
};

}  // namespace Vessmark::Gui

#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/screen.h"
#include "engine/ui/fwd.h"

namespace Vessmark::Gui {

// Fits its own rect transform to the screen's safe area once, at the end of its first frame.
// An object without a rect transform is reported and destroyed when the component is created.
class SafeArea final : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> panel;
    // The safe area last applied, in pixels.
    engine::input::ScreenRect safeAreaRect;

protected:
    void OnObjectCreated() override;
    void OnObjectFirstFrame() override;

private:
    void Refresh();
};

}  // namespace Vessmark::Gui

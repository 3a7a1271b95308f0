#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/input/screen.h"
#include "engine/ui/fwd.h"

namespace Vessmark::Gui {

// Keeps its own rect transform fitted to the screen's safe area, every frame. It acts inside a
// content editor and for the platform choices All and Android; IOS leaves the rectangle alone.
class SafeAreaFitter final : public engine::Behaviour {
public:
    enum class TargetPlatforms { All = 0, Android = 1, IOS = 2 };

    // Taken from the object on first use.
    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::input::ScreenRect lastSafeArea;
    TargetPlatforms platforms = TargetPlatforms::All;
    // An axis that is not fitted spans the whole screen.
    bool fitHorizontaly = true;
    bool fitVerticaly = true;

    // Whether a fitter with `platforms` acts, inside an editor or not.
    static bool ActsFor(TargetPlatforms platforms, bool inEditor);

protected:
    void OnObjectUpdate() override;
};

}  // namespace Vessmark::Gui

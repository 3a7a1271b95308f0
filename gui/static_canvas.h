#pragma once

#include <array>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/ui/canvas_group.h"
#include "gui/canvas_base.h"

namespace engine::anim {
class Animator;
}

namespace Vessmark::Gui {

// The one root canvas of the GUI: parent of every shown controller and holder of the fade layer.
// It makes itself non-interactable while an input block is set and while a screen's animator is
// part-way through its "Open" or "Close" state. A second static canvas destroys itself.
class StaticCanvas final : public CanvasBase {
public:
    StaticCanvas();
    StaticCanvas(const StaticCanvas& other);
    StaticCanvas& operator=(const StaticCanvas&) = delete;

    // The live static canvas of the current Runtime, or null.
    static StaticCanvas* Instance();

    engine::ui::CanvasGroup* FadeCanvasGroup() const { return fadeCanvasGroup.Get(); }
    void SetFadeCanvasGroup(engine::ui::CanvasGroup* group) { fadeCanvasGroup = group; }
    void SetInputBlock(bool blocked) { _inputBlocked = blocked; }
    glm::vec2 ReferenceResolution();

protected:
    void OnObjectCreated() override;
    void OnObjectUpdate() override;
    void OnObjectDestroyed() override;

private:
    bool IsAnimating(const engine::anim::Animator& animator) const;

    engine::Ref<engine::ui::CanvasGroup> fadeCanvasGroup;
    bool _inputBlocked = false;
    std::array<int, 2> trackedStates;
    std::vector<engine::Ref<engine::anim::Animator>> currentAnimators;
    int childCount = 0;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
};

}  // namespace Vessmark::Gui

#pragma once

#include <vector>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace Vessmark::Gui {

// The objects a popup effect scales, in the order it pops them.
using PopupElements = std::vector<engine::Ref<engine::Transform>>;

// Ends every tween of each element, running its completion, so the elements stand at the scale
// the earlier run was heading to.
void CompleteElementTweens(const PopupElements& elements);

// The element when it is alive and active in the hierarchy, else null.
engine::Transform* ActiveElement(const engine::Ref<engine::Transform>& element);

}  // namespace Vessmark::Gui

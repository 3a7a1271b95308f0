/*
 * Caches the parent object's rectangle, or null without a parent.
 */
#include "gameplay/tutorial/c_tutorial.h"

void CTutorial::OnComponentCreation() {
    engine::SceneObject* holder = Owner().Parent();
    parent = holder != nullptr ? engine::ui::AsRect(&holder->GetTransform()) : nullptr;
}

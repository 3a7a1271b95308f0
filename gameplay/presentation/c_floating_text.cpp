/*
 * Stores the object's own transform at creation for SFloatingText to animate.
 */
#include "gameplay/presentation/c_floating_text.h"

void CFloatingText::OnComponentCreation() {
    tr = &GetTransform();
}

/*
 * Shows or hides a hint by switching its owning object.
 */
#include "gameplay/tutorial/tutorial.h"

#include "engine/core/scene_object.h"

void Tutorial::Show() {
    Owner().SetActive(true);
}

void Tutorial::Hide() {
    Owner().SetActive(false);
}

/*
 * Gathers the unit's references at creation and remembers the colours its body starts with.
 */
#include "gameplay/battle/c_recruit.h"

#include "common/u/u.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "gameplay/presentation/c_health_bar_view.h"

void CRecruit::OnComponentCreation() {
    tr = &GetTransform();
    agent = Owner().GetComponent<engine::nav::NavAgent>();
    healthBar = Owner().GetComponentInChildren<CHealthBarView>(true);
    materialBlock.Clear();
    // Without a renderer or a shared material, the declared defaults stay: white for the base
    // colour, black for the emission.
    if (engine::MeshRenderer* body = renderer.Get()) {
        if (const engine::Material* material = body->SharedMaterial()) {
            startBColor = material->GetColor(U::ShaderInt::BaseColor);
            startEColor = material->GetColor(U::ShaderInt::EmissionColor);
        }
    }
}

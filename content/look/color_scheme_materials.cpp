/*
 * Makes one sky and one ground material for each entry of a fixed colour table and registers them
 * by path. The two differ in the shader property that receives the colour.
 */
#include "content/look/color_scheme_materials.h"

#include <memory>
#include <string>

#include "engine/core/color.h"
#include "engine/core/resources.h"
#include "engine/graphics/material.h"
#include "engine/graphics/shader_property.h"

namespace content {

namespace {

struct SchemeColours {
    const char* name;
    engine::Color sky;
    engine::Color ground;
};

constexpr SchemeColours kSchemes[] = {
    {"Day", {0.55f, 0.75f, 0.95f, 1.0f}, {0.36f, 0.58f, 0.30f, 1.0f}},
    {"Dusk", {0.95f, 0.58f, 0.45f, 1.0f}, {0.55f, 0.48f, 0.28f, 1.0f}},
    {"Night", {0.06f, 0.08f, 0.20f, 1.0f}, {0.14f, 0.28f, 0.26f, 1.0f}},
};

// Registers "Materials/<name>" with one colour set. A path already taken is left as it is, so a
// second call changes nothing and a material registered earlier wins over the table.
void Register(engine::Resources& resources, const std::string& name, int colourProperty,
              engine::Color colour) {
    const std::string path = "Materials/" + name;
    if (resources.Has(path)) {
        return;
    }
    auto material = std::make_unique<engine::Material>(name);
    material->SetColor(colourProperty, colour);
    resources.Register(path, std::move(material));
}

}  // namespace

void RegisterColorSchemeMaterials(engine::Resources& resources) {
    for (const SchemeColours& scheme : kSchemes) {
        // A camera that clears to the sky fills with the sky material's "_Color".
        Register(resources, std::string("Sky") + scheme.name, engine::shader_property::kColor,
                 scheme.sky);
        // The ground colour goes to the base colour property, not the one the sky uses; "Day"
        // yields "Materials/SkyDay" and "Materials/GroundDay".
        Register(resources, std::string("Ground") + scheme.name,
                 engine::shader_property::kBaseColor, scheme.ground);
    }
}

}  // namespace content

/*
 * Walks a table that pairs each screen's name with the function that builds it, makes sure a
 * template is registered for it, and adds that template to the screen pool.
 */
#include "content/pools/gui_pool.h"

#include <memory>
#include <string>

#include "content/screens/dev_tools_templates.h"
#include "content/screens/game_screen_template.h"
#include "content/screens/screen_templates.h"
#include "engine/core/resources.h"
#include "engine/core/scene_object.h"
#include "engine/pool/spawn_pool.h"

namespace content {

namespace {

// The name serves both as the template's own name and as the end of its path; the function fills
// an empty root with the screen's contents.
struct GuiTemplate {
    const char* name;
    void (*build)(engine::Resources&, engine::SceneObject& root);
};

// One entry per screen class, named after the class.
constexpr GuiTemplate kGuiTemplates[] = {
    {"GameScreen", &BuildGameScreen},     {"GameEndScreen", &BuildGameEndScreen},
    {"TopPanel", &BuildTopPanel},         {"LobbyScreen", &BuildLobbyScreen},
    {"RateUsScreen", &BuildRateUsScreen}, {"CheatsScreen", &BuildCheatsScreen},
    {"DevPanel", &BuildDevPanel},         {"ScreenMessage", &BuildScreenMessage},
};

}  // namespace

void AddGuiTemplates(engine::Resources& resources, engine::SpawnPool& screens) {
    for (const GuiTemplate& entry : kGuiTemplates) {
        const std::string path = std::string("Gui/") + entry.name;
        // A template already at this path is kept and its builder is not run. Otherwise the
        // builder finishes the tree before it is registered, so nothing can load a half-built
        // screen by its path.
        if (!resources.Has(path)) {
            auto made = std::make_unique<engine::Template>(entry.name);
            entry.build(resources, made->Root());
            resources.Register(path, std::move(made));
        }
        if (auto* screen = resources.Load<engine::Template>(path)) {
            screens.AddTemplate(screen->Root(), 1);
        }
    }
}

}  // namespace content

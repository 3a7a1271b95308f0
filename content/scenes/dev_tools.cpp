#include "content/scenes/dev_tools.h"

#include "common/managers/managers.h"
#include "engine/async/task.h"
#include "engine/core/behaviour.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "gameplay/dev/dev_tools.h"
#include "gameplay/dev/screenshot.h"
#include "gameplay/screens/cheats_screen.h"
#include "gui/mgui.h"

namespace content {

namespace {

// Shows the cheats screen as a persistent panel: a screen would be closed by the game screen at
// every round start and a dialog would sit under the modal blocker; the round flow spares it.
class CheatsScreenStartup final : public engine::Behaviour {
protected:
    void OnObjectFirstFrame() override { (void)Show(); }

private:
    engine::Task<> Show() {
        engine::Ref<Vessmark::Gui::MGui> gui =
            co_await Vessmark::Common::Managers::ResolveAsync<Vessmark::Gui::MGui>();
        if (gui) {
            gui->Show<CheatsScreen>(Vessmark::Gui::DisplayMode::Persistent);
        }
    }
};

}  // namespace

void AddDevTools(engine::SceneObject& keptParent) {
    engine::SceneObject& object = keptParent.CreateChild("DevTools");
    object.AddComponent<Screenshot>();
    if (object.OwningRuntime().Service<DevTools>().enabled) {
        object.AddComponent<CheatsScreenStartup>();
    }
}

}  // namespace content

#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "gui/gui_type.h"

namespace engine {
class SceneObject;
class SpawnPool;
}  // namespace engine

namespace Vessmark::Gui {

// Makes GUI objects: spawns, from the spawn pool "GuiPool", the template named after the last
// part of the controller class's qualified name ("Vessmark.Gui.Modal" gives "Modal").
//
// Every instance handed out has been enabled once and deactivated in the pool before, so the
// spawn's enable is never the instance's first and the controller's Init runs on every show,
// the first included: when the pool has no kept instance of the template, one more is preloaded
// first.
class GuiFactory {
public:
    // Looks the pool up by name now.
    GuiFactory();
    virtual ~GuiFactory() = default;

    // The spawned (active) object, or null after the error line "No such gui in GuiPool: {0}".
    template <class T>
    engine::SceneObject* CreateGuiObject() {
        return CreateGuiObject(GuiType::Of<T>());
    }
    virtual engine::SceneObject* CreateGuiObject(const GuiType& guiType);
    virtual engine::SceneObject* CreateModalObject();
    // Whether CreateGuiObject can make the type; false after the same error line.
    virtual bool HasTemplate(const GuiType& guiType) const;

    static std::string_view TemplateName(std::string_view qualifiedName);

private:
    engine::SceneObject* Spawn(std::string_view templateName, std::string_view typeName);
    // The pool's template of that name, or null after the error line.
    const engine::SceneObject* FindTemplate(std::string_view templateName,
                                            std::string_view typeName) const;

    engine::Ref<engine::SpawnPool> _spawnPool;
};

}  // namespace Vessmark::Gui

#pragma once

#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/core/scene_object.h"
#include "engine/core/type_name.h"

namespace Vessmark::Gui {

class GuiControllerBase;

// A controller class at run time: its names, the is-a test (subclasses and interfaces count)
// and the exact-class test, and how to find its component on an object.
struct GuiType {
    const std::type_info* type = nullptr;
    bool (*isInstance)(const GuiControllerBase&) = nullptr;
    GuiControllerBase* (*componentOf)(const engine::SceneObject&) = nullptr;

    std::string_view QualifiedName() const { return engine::NamesOf(*type).qualifiedName; }
    std::string_view ShortName() const { return engine::NamesOf(*type).shortName; }
    bool IsExactly(const GuiControllerBase& controller) const;

    template <class T>
    static GuiType Of() {
        GuiType made;
        made.type = &typeid(T);
        made.isInstance = [](const GuiControllerBase& controller) {
            if constexpr (std::is_base_of_v<T, GuiControllerBase>) {
                return true;
            } else {
                return dynamic_cast<const T*>(&controller) != nullptr;
            }
        };
        made.componentOf = [](const engine::SceneObject& object) -> GuiControllerBase* {
            if constexpr (std::is_base_of_v<GuiControllerBase, T>) {
                return object.GetComponent<T>();
            } else {
                return nullptr;
            }
        };
        return made;
    }
};

}  // namespace Vessmark::Gui

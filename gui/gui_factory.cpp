/*
 * Turns a controller type into a spawned GUI object. The class name gives the template name,
 * FindTemplate looks it up and logs a miss, and Spawn takes an instance from the pool. The public
 * methods share this path and the pool reference fetched by the constructor.
 */
#include "gui/gui_factory.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"
#include "engine/pool/pool_registry.h"
#include "engine/pool/spawn_pool.h"
#include "gui/modal.h"

namespace Vessmark::Gui {

namespace {

constexpr std::string_view kGuiPoolName = "GuiPool";

}  // namespace

GuiFactory::GuiFactory() {
    // Without a current runtime the pool reference stays empty, and each later lookup then yields
    // null.
    if (engine::Runtime* runtime = engine::Runtime::Current()) {
        _spawnPool = runtime->Service<engine::PoolRegistry>().Find(kGuiPoolName);
    }
}

std::string_view GuiFactory::TemplateName(std::string_view qualifiedName) {
    // The result is a view into the argument and lives no longer than it. A name without a dot is
    // returned whole.
    const std::size_t dot = qualifiedName.rfind('.');
    return dot == std::string_view::npos ? qualifiedName : qualifiedName.substr(dot + 1);
}

engine::SceneObject* GuiFactory::CreateGuiObject(const GuiType& guiType) {
    return Spawn(TemplateName(guiType.QualifiedName()), guiType.QualifiedName());
}

engine::SceneObject* GuiFactory::CreateModalObject() {
    // Only the type is read on this path, so the two function pointers may stay null.
    const GuiType modal{&typeid(Modal), nullptr, nullptr};
    return Spawn(TemplateName(modal.QualifiedName()), modal.QualifiedName());
}

bool GuiFactory::HasTemplate(const GuiType& guiType) const {
    return FindTemplate(TemplateName(guiType.QualifiedName()), guiType.QualifiedName()) != nullptr;
}

const engine::SceneObject* GuiFactory::FindTemplate(std::string_view templateName,
                                                    std::string_view typeName) const {
    const engine::SpawnPool* pool = _spawnPool.Get();
    const engine::SceneObject* templateRoot =
        pool != nullptr ? pool->FindTemplate(templateName) : nullptr;
    if (templateRoot == nullptr) {
        if (engine::Runtime* runtime = engine::Runtime::Current()) {
            runtime->Log().Format(engine::LogType::Error, "No such gui in GuiPool: {0}", typeName);
        }
    }
    return templateRoot;
}

engine::SceneObject* GuiFactory::Spawn(std::string_view templateName, std::string_view typeName) {
    const engine::SceneObject* templateRoot = FindTemplate(templateName, typeName);
    if (templateRoot == nullptr) {
        return nullptr;
    }
    // Not null here: FindTemplate returns a template only when the pool exists.
    engine::SpawnPool* pool = _spawnPool.Get();
    if (pool->DespawnedCount(*templateRoot) == 0) {
        // The amount is a total that includes instances in use: with 2 spawned and none kept, 3 is
        // passed, which leaves one to spawn.
        pool->AddTemplate(*templateRoot, pool->SpawnedCount(*templateRoot) + 1);
    }
    engine::Transform* spawned = pool->Spawn(*templateRoot);
    return spawned != nullptr ? &spawned->Owner() : nullptr;
}

}  // namespace Vessmark::Gui

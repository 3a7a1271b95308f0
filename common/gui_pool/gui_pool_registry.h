#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "common/gui_pool/pool.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace Vessmark::Common::GuiPooling {

// The GUI item pools by template, on a scene object named after the class that is made on first
// use (not kept across scene loads). Each pool keeps its free instances under that object.
class GuiPoolRegistry final : public engine::Behaviour {
public:
    GuiPoolRegistry() = default;
    GuiPoolRegistry(const GuiPoolRegistry&) = delete;
    GuiPoolRegistry& operator=(const GuiPoolRegistry&) = delete;

    static engine::SceneObject& Spawn(const engine::SceneObject& templateRoot);
    // Back to its pool when a pool made it; otherwise destroyed.
    static void Unspawn(engine::SceneObject& instance);
    static Pool& GetPool(const engine::SceneObject& templateRoot);

private:
    static GuiPoolRegistry& Instance();

    std::vector<std::pair<engine::Ref<const engine::SceneObject>, std::unique_ptr<Pool>>> _pools;
};

}  // namespace Vessmark::Common::GuiPooling

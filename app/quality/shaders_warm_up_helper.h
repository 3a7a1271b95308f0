#pragma once

#include <memory>

#include "common/modules/contract.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/rx/command.h"
#include "engine/rx/disposable_group.h"

namespace engine {
class ShaderVariantCollection;
}

class CShadersWarmUpHelper final : public Vessmark::Common::Contract<CShadersWarmUpHelper> {
public:
    engine::rx::Command<> WarmUp;
};

// Builds the renderer's shader programs once, when enabled, so that the first frame that needs
// one does not stall; publishes CShadersWarmUpHelper in Modules::All.
class MShadersWarmUpHelper final : public engine::Behaviour {
public:
    engine::Ref<engine::ShaderVariantCollection> Shaders;

    void WarmUp();

protected:
    void OnObjectEnabled() override;
    void OnObjectDisabled() override;

private:
    engine::rx::DisposableGroup _lifetimeDisposables;
};

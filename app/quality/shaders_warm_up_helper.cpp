/*
 * Warms up a collection of shader variants on enable and again on command, and logs how long it
 * took. The subscriptions and the registration live in one disposable group, so disabling the
 * object ends them together.
 */
#include "app/quality/shaders_warm_up_helper.h"

#include <fmt/format.h>

#include <chrono>

#include "common/log/vessmark_log.h"
#include "common/modules/container.h"
#include "engine/core/runtime.h"
#include "engine/graphics/shader_variant_collection.h"

void MShadersWarmUpHelper::OnObjectEnabled() {
    auto contract = Vessmark::Common::Get<CShadersWarmUpHelper>(*this);
    contract->WarmUp.Subscribe([this](engine::rx::Unit) { WarmUp(); }).AddTo(_lifetimeDisposables);
    // Runs before the contract is registered, so a module that resolves the contract finds this
    // first pass already made.
    WarmUp();
    Vessmark::Common::Modules::All().Register(contract).AddTo(_lifetimeDisposables);
}

void MShadersWarmUpHelper::OnObjectDisabled() {
    _lifetimeDisposables.Clear();
}

void MShadersWarmUpHelper::WarmUp() {
    engine::ShaderVariantCollection* shaders = Shaders.Get();
    // Makes repeated calls harmless: without a collection, or with one already warmed, nothing is
    // built or logged.
    if (shaders == nullptr || shaders->IsWarmedUp()) {
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    shaders->WarmUp(OwningRuntime());
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    Vessmark::Common::VessmarkLog::Log(
        fmt::format("Shaders {} with variants {} were warmed. ({} ms)", shaders->ShaderCount(),
                    shaders->VariantCount(), elapsed.count()));
}

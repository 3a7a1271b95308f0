#include "gui/effects/gui_effect.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/async/frame_waits.h"
#include "engine/core/number_check.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/graphics/material.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "gui/effects/skip_desaturate.h"

namespace Vessmark::Gui {

namespace {

struct GuiEffectInstance {
    engine::Ref<GuiEffect> effect;
};

bool HasGraphic(const engine::SceneObject& object) {
    return object.GetComponent<engine::ui::Graphic>() != nullptr;
}

// The instance whose colour or material an effect on `object` needs, or null after an error line.
GuiEffect* RequireInstance(const engine::SceneObject& object, std::string_view effect) {
    GuiEffect* instance = GuiEffect::Instance();
    if (instance == nullptr) {
        object.OwningRuntime().Log().Error(
            fmt::format("GuiEffect: there is no GuiEffect in the scene; the {0} of \"{1}\" is "
                        "skipped",
                        effect, object.Name()));
    }
    return instance;
}

engine::Task<> Slide(engine::Ref<engine::ui::RectTransform> panel, glm::vec2 target, float time,
                     std::function<void()> done) {
    float passed = 0.0f;
    // A time of 0 or less has nothing to share out: the panel goes to the target at once.
    while (time > 0.0f && passed <= time) {
        engine::ui::RectTransform* rect = panel.Get();
        if (rect == nullptr) {
            co_return;
        }
        passed += rect->OwningRuntime().Clock().DeltaTime();
        const float share = std::min(1.0f, passed / time);
        const glm::vec2 from = rect->AnchoredPosition();
        rect->SetAnchoredPosition(from + (target - from) * share);
        co_await engine::NextFrame();
    }
    engine::ui::RectTransform* rect = panel.Get();
    if (rect == nullptr) {
        co_return;
    }
    rect->SetAnchoredPosition(target);
    if (done) {
        done();
    }
}

}  // namespace

GuiEffect* GuiEffect::Instance() {
    engine::Runtime* runtime = engine::Runtime::Current();
    GuiEffectInstance* held =
        runtime != nullptr ? runtime->FindService<GuiEffectInstance>() : nullptr;
    return held != nullptr ? held->effect.Get() : nullptr;
}

void GuiEffect::OnObjectCreated() {
    GuiEffectInstance& held = OwningRuntime().Service<GuiEffectInstance>();
    if (held.effect && held.effect.Get() != this) {
        OwningRuntime().Destroy(Owner());
        return;
    }
    held.effect = this;
}

void GuiEffect::OnObjectDestroyed() {
    if (auto* held = OwningRuntime().FindService<GuiEffectInstance>();
        held != nullptr && held->effect.Get() == this) {
        held->effect.Reset();
    }
}

void GuiEffect::GrayEffect(engine::SceneObject& object, EffectOwner owner) {
    const GuiEffect* instance = RequireInstance(object, "grey effect");
    if (instance == nullptr) {
        return;
    }
    const engine::Color gray = instance->grayColor;
    object.VisitSubtree([&](engine::SceneObject& at) {
        if (GuiEffectState* state = GuiEffectState::FindOn(at, true)) {
            state->GrayEffect(owner, gray);
        }
    });
}

void GuiEffect::Desaturate(engine::SceneObject& object, EffectOwner owner, bool desaturateTextColor,
                           engine::Material* customMaterial) {
    engine::Material* material = customMaterial;
    if (material == nullptr) {
        const GuiEffect* instance = RequireInstance(object, "desaturation");
        if (instance == nullptr) {
            return;
        }
        material = instance->desaturateMaterial.Get();
    }
    object.VisitSubtree([&](engine::SceneObject& at) {
        if (at.GetComponent<SkipDesaturate>() != nullptr) {
            return engine::TreeWalk::SkipChildren;
        }
        if (GuiEffectState* state = GuiEffectState::FindOn(at, true)) {
            state->Desaturate(owner, material, desaturateTextColor);
        }
        return engine::TreeWalk::Continue;
    });
}

void GuiEffect::SetCustomMaterial(engine::SceneObject& object, EffectOwner owner,
                                  engine::Material* material, bool recursive) {
    object.VisitSubtree([&](engine::SceneObject& at) {
        const auto* graphic = at.GetComponent<engine::ui::Graphic>();
        if (graphic != nullptr && !graphic->IsText()) {
            GuiEffectState::FindOn(at, true)->SetCustomMaterial(owner, material);
        }
        return recursive ? engine::TreeWalk::Continue : engine::TreeWalk::SkipChildren;
    });
}

void GuiEffect::Reset(engine::SceneObject& object, EffectOwner owner) {
    object.VisitSubtree([&](engine::SceneObject& at) {
        if (!HasGraphic(at)) {
            return engine::TreeWalk::Continue;
        }
        GuiEffectState* state = GuiEffectState::FindOn(at, false);
        if (state == nullptr) {
            return engine::TreeWalk::SkipChildren;
        }
        state->Reset(owner);
        return engine::TreeWalk::Continue;
    });
}

void GuiEffect::DesaturateEnable(bool enable, engine::SceneObject& object, EffectOwner owner,
                                 bool desaturateTextColor, engine::Material* customMaterial) {
    if (enable) {
        Desaturate(object, owner, desaturateTextColor, customMaterial);
    } else {
        Reset(object, owner);
    }
}

Common::Routine GuiEffect::AnimateSlide(engine::ui::RectTransform& panel, glm::vec2 target,
                                        float time, std::function<void()> done) {
    if (!engine::AcceptNumber(panel, "slide time", time)) {
        time = 0.0f;
    }
    if (!engine::AcceptNumber(panel, "slide target", target)) {
        target = panel.AnchoredPosition();
    }
    engine::Ref<engine::ui::RectTransform> held = &panel;
    return [held, target, time, done = std::move(done)] { return Slide(held, target, time, done); };
}

}  // namespace Vessmark::Gui

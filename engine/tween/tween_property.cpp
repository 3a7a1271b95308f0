#include "engine/tween/tween_property.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::tween::detail {

namespace {

Transform& AsTransform(Object* target) {
    return *static_cast<Transform*>(target);
}

// The position to write: all of `value`, or for a single-axis tween that axis of it over what
// `readCurrent` gives.
template <class ReadCurrent>
glm::vec3 Masked(glm::vec4 value, std::uint8_t mask, ReadCurrent readCurrent) {
    if (mask == 0b111) {
        return glm::vec3(value);
    }
    glm::vec3 current = readCurrent();
    for (int axis = 0; axis < 3; ++axis) {
        if (mask & (1u << axis)) {
            current[axis] = value[axis];
        }
    }
    return current;
}

}  // namespace

bool NeedsTarget(Property property) {
    return property != Property::None && property != Property::Float;
}

bool IsQuaternion(Property property) {
    return property == Property::Rotation || property == Property::LocalRotation;
}

bool RunsUserCode(Property property) {
    return property == Property::Float;
}

glm::vec4 ReadProperty(const TweenRecord& record, Object* target) {
    switch (record.property) {
        case Property::None:
            return glm::vec4(0.0f);
        case Property::Float:
            return glm::vec4(
                record.extras && record.extras->getter ? record.extras->getter() : record.from.x,
                0.0f, 0.0f, 0.0f);
        case Property::Position:
            return glm::vec4(AsTransform(target).Position(), 0.0f);
        case Property::LocalPosition:
            return glm::vec4(AsTransform(target).LocalPosition(), 0.0f);
        case Property::AnchoredPosition:
            return glm::vec4(static_cast<ui::RectTransform*>(target)->AnchoredPosition(), 0.0f,
                             0.0f);
        case Property::LocalScale:
            return glm::vec4(AsTransform(target).LocalScale(), 0.0f);
        case Property::Rotation:
            return PackQuat(AsTransform(target).Rotation());
        case Property::LocalRotation:
            return PackQuat(AsTransform(target).LocalRotation());
        case Property::EulerAngles:
            return glm::vec4(AsTransform(target).EulerAngles(), 0.0f);
        case Property::LocalEulerAngles:
            return glm::vec4(AsTransform(target).LocalEulerAngles(), 0.0f);
        case Property::CanvasGroupAlpha:
            return glm::vec4(static_cast<ui::CanvasGroup*>(target)->Alpha(), 0.0f, 0.0f, 0.0f);
        case Property::GraphicAlpha:
            return glm::vec4(static_cast<ui::Graphic*>(target)->GetColor().a, 0.0f, 0.0f, 0.0f);
        case Property::GraphicColor:
            return static_cast<ui::Graphic*>(target)->GetColor().ToVec4();
    }
    return glm::vec4(0.0f);
}

void WriteProperty(const TweenRecord& record, Object* target, glm::vec4 value) {
    switch (record.property) {
        case Property::None:
            return;
        case Property::Float:
            if (record.extras && record.extras->setter) {
                record.extras->setter(value.x);
            }
            return;
        case Property::Position: {
            Transform& transform = AsTransform(target);
            transform.SetPosition(
                Masked(value, record.axisMask, [&] { return transform.Position(); }));
            return;
        }
        case Property::LocalPosition: {
            Transform& transform = AsTransform(target);
            transform.SetLocalPosition(
                Masked(value, record.axisMask, [&] { return transform.LocalPosition(); }));
            return;
        }
        case Property::AnchoredPosition:
            static_cast<ui::RectTransform*>(target)->SetAnchoredPosition({value.x, value.y});
            return;
        case Property::LocalScale:
            AsTransform(target).SetLocalScale(glm::vec3(value));
            return;
        case Property::Rotation:
            AsTransform(target).SetRotation(UnpackQuat(value));
            return;
        case Property::LocalRotation:
            AsTransform(target).SetLocalRotation(UnpackQuat(value));
            return;
        case Property::EulerAngles:
            AsTransform(target).SetEulerAngles(glm::vec3(value));
            return;
        case Property::LocalEulerAngles:
            AsTransform(target).SetLocalEulerAngles(glm::vec3(value));
            return;
        case Property::CanvasGroupAlpha:
            static_cast<ui::CanvasGroup*>(target)->SetAlpha(value.x);
            return;
        case Property::GraphicAlpha: {
            auto* graphic = static_cast<ui::Graphic*>(target);
            Color color = graphic->GetColor();
            color.a = value.x;
            graphic->SetColor(color);
            return;
        }
        case Property::GraphicColor:
            static_cast<ui::Graphic*>(target)->SetColor({value.x, value.y, value.z, value.w});
            return;
    }
}

}  // namespace engine::tween::detail

/*
 * Turns a pointer or screen position into a world point by casting a ray from the main camera onto
 * a plane. All the public functions end in one helper and differ only in where the screen point
 * and the plane come from.
 */
#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/camera/camera.h"
#include "engine/camera/cameras.h"
#include "engine/camera/plane.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"

namespace {

glm::vec3 OntoPlane(glm::vec2 screenPoint, const engine::Plane& plane) {
    engine::Runtime& runtime = common::CurrentRuntime();
    const engine::Camera* camera = runtime.Service<engine::Cameras>().Main();
    if (camera == nullptr) {
        runtime.Log().Error("U: no main camera to cast the screen point from");
        return glm::vec3(0.0f);
    }
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    float enter = 0.0f;
    // A ray that misses the plane yields the origin, the same value as when there is no main
    // camera.
    return plane.Raycast(ray, enter) ? ray.GetPoint(enter) : glm::vec3(0.0f);
}

glm::vec2 PointerPosition() {
    return common::CurrentRuntime().Service<engine::input::Input>().PointerPosition();
}

// With an upward normal only the point's height matters; its x and z do not move the plane.
engine::Plane HorizontalThrough(glm::vec3 point) {
    return engine::Plane(glm::vec3(0.0f, 1.0f, 0.0f), point);
}

}  // namespace

glm::vec3 U::MousePositionToWorldPoint(glm::vec3 planePoint) {
    return OntoPlane(PointerPosition(), HorizontalThrough(planePoint));
}

glm::vec3 U::MousePositionToWorldPoint(const engine::Plane& plane) {
    return OntoPlane(PointerPosition(), plane);
}

glm::vec3 U::ScreenToWorldPoint(glm::vec2 screenPoint, glm::vec3 planePoint) {
    return OntoPlane(screenPoint, HorizontalThrough(planePoint));
}

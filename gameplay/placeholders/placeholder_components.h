#pragma once

#include <map>
#include <vector>

#include "ecs/core/entity_component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/rx/observable_collection.h"
#include "engine/tween/tween_handle.h"
#include "engine/ui/rect_transform.h"

class CRecruit;

// Components for features the game does not have (a boss, a chest that throws crystals and
// coins, crowds of recruits, equipment slots). Scenes and templates may carry them; their systems
// follow them and do nothing else, and no code reads their fields.

class CBoss final : public RxECS::Core::EntityComponent<CBoss> {};

class CChest final : public RxECS::Core::EntityComponent<CChest> {
public:
    engine::Ref<engine::ui::RectTransform> tr;
    int CrystalSpawnCount = 0;
    float CrystalSpawnRate = 0.0f;
    float CrystalSpawnUpForce = 0.0f;
    float CrystalSpawnRadiusForce = 0.0f;
    float CrystalSpinForce = 0.0f;
    float CrystalUiTravelDelay = 0.0f;
    float CrystalUiTravelTime = 0.0f;
    engine::Ref<const engine::SceneObject> coinPrefab;
    engine::Ref<engine::Transform> spawnPos;
    engine::tween::TweenHandle spawnCoinTween;
    engine::tween::TweenHandle moveCoinTween;

protected:
    void OnComponentCreation() override { tr = engine::ui::AsRect(&GetTransform()); }
};

class CCrowd final : public RxECS::Core::EntityComponent<CCrowd> {
public:
    int startUnitsCount = 0;
    engine::Ref<engine::Transform> recruitsContainer;
    engine::Ref<engine::Transform> spotsContainer;
    engine::Ref<engine::physics::Collider> actionCollider;
    engine::rx::ObservableCollection<CRecruit*> Units;
    std::map<int, bool> spotsDic;
};

class CNCrowd final : public RxECS::Core::EntityComponent<CNCrowd> {
public:
    int startUnitsCount = 0;
    engine::Ref<engine::Transform> recruitsContainer;
    engine::Ref<engine::Transform> spotsContainer;
    engine::Ref<engine::physics::Collider> actionCollider;
    std::map<int, bool> spotsDic;
};

class CEquip final : public RxECS::Core::EntityComponent<CEquip> {
public:
    std::vector<engine::Ref<engine::Transform>> equipSlots;
};

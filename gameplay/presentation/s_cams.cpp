/*
 * Ties each registered camera set to two events: a finished level load selects the start camera,
 * and the arrival of the weapons selects the battle camera. The level and its battle container are
 * read once, at registration, so CurrentLevel must be set by then. An ECam value doubles as the
 * index into the set's list, so the order of the list matters.
 */
#include "gameplay/presentation/s_cams.h"

#include <fmt/format.h>

#include <cstddef>

#include "app/levels/c_level_data.h"
#include "app/levels/m_world.h"
#include "common/extensions/enum_traits.h"
#include "common/managers/managers.h"
#include "engine/core/scene_object.h"
#include "engine/rx/operators.h"
#include "gameplay/battle/c_battle_container.h"

using Vessmark::Common::Managers;

namespace {

constexpr std::size_t kCameraCount = common::EnumTraits<ECam>::values.size();

}  // namespace

engine::Task<> SCams::OnSystemEnable() {
    _mWorld = co_await Managers::ResolveAsync<MWorld>();
}

void SCams::OnComponentRegistered(CCams& c) {
    engine::Logger& log = OwningRuntime().Log();
    lvl = _mWorld ? _mWorld->CurrentLevel.Value() : nullptr;
    battleContainer = lvl ? lvl->battleContainer : nullptr;
    // A short list is only reported here and registration goes on; ChangeCamTo checks the index
    // again at each switch.
    if (c.cams.size() < kCameraCount) {
        log.Error(
            fmt::format("[SCams] \"{}\" lists {} cameras; the start and the battle camera "
                        "are needed",
                        c.Owner().Name(), c.cams.size()));
    }
    if (!lvl || !battleContainer) {
        log.Error("[SCams] No current level or battle container: the cameras do not switch");
        return;
    }
    // The callbacks hold a raw pointer to the set; adding their subscriptions to the set's own
    // LifetimeDisposables keeps them from outliving it.
    CCams* cams = &c;
    (_mWorld->LevelLoaded | engine::rx::Where([](bool loaded) { return loaded; }))
        .Subscribe([this, cams](bool) { ChangeCamTo(ECam::start, *cams); })
        .AddTo(c.LifetimeDisposables);
    battleContainer->WeaponsReceived
        .Subscribe([this, cams](auto) { ChangeCamTo(ECam::battle, *cams); })
        .AddTo(c.LifetimeDisposables);
}

void SCams::ChangeCamTo(ECam type, CCams& c) {
    for (const engine::Ref<engine::VirtualCamera>& camera : c.cams) {
        if (camera) {
            camera->Owner().SetActive(false);
        }
    }
    const auto index = static_cast<std::size_t>(type);
    // With two cameras listed, index 1 passes and index 2 fails; an empty slot within the list
    // fails as well.
    if (index >= c.cams.size() || !c.cams[index]) {
        OwningRuntime().Log().Error(
            fmt::format("[SCams] \"{}\" has no camera {}: none of its cameras is active",
                        c.Owner().Name(), index));
        return;
    }
    c.cams[index]->Owner().SetActive(true);
}

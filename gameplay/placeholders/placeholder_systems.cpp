/*
 * Resolves MData when the boss system is enabled and keeps the reference.
 */
#include "gameplay/placeholders/placeholder_systems.h"

#include "app/data/m_data.h"
#include "common/managers/managers.h"

engine::Task<> SBoss::OnSystemEnable() {
    _data = co_await Vessmark::Common::Managers::ResolveAsync<MData>();
}

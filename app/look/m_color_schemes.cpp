/*
 * Makes the colour scheme manager wait for MData, MGame and MWorld, one after another, and keeps a
 * reference to each.
 */
#include "app/look/m_color_schemes.h"

#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/m_world.h"
#include "common/managers/managers.h"

using Vessmark::Common::Managers;

engine::Task<> MColorSchemes::ManagerInitialization() {
    _data = co_await Managers::ResolveAsync<MData>();
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<MWorld>();
}

/*
 * Waits for the seven managers the class keeps, one after another, so its own initialization ends
 * after the last has been resolved; the one effect method has an empty body.
 */
#include "gameplay/presentation/m_particles.h"

#include "app/config/m_config.h"
#include "app/data/m_data.h"
#include "app/game/m_game.h"
#include "app/levels/m_world.h"
#include "app/rate_us/m_rate_us.h"
#include "common/managers/managers.h"
#include "common/pool/mpool.h"
#include "engine/ui/canvas.h"
#include "gui/mgui.h"

using Vessmark::Common::Managers;

// The results are stored untested; a manager that is absent leaves its Ref null.
engine::Task<> MParticles::ManagerInitialization() {
    _game = co_await Managers::ResolveAsync<MGame>();
    _world = co_await Managers::ResolveAsync<MWorld>();
    _data = co_await Managers::ResolveAsync<MData>();
    _rateUs = co_await Managers::ResolveAsync<MRateUs>();
    _gui = co_await Managers::ResolveAsync<Vessmark::Gui::MGui>();
    _config = co_await Managers::ResolveAsync<MConfig>();
    _pool = co_await Managers::ResolveAsync<Vessmark::Common::MPool>();
}

void MParticles::FX_GetWeapon(engine::Transform&) {}

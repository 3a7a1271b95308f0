/*
 * Forwards each static call to the registered sound or vibration manager through one helper,
 * WithManager, which resolves the manager at call time and keeps no pointer to it.
 */
#include "app/sound/feedback_facades.h"

#include "app/sound/m_sound.h"
#include "app/sound/m_vibrations.h"
#include "common/managers/managers.h"
#include "engine/core/runtime.h"

namespace {

// The caller names Manager, since it appears in no parameter; Call is deduced. With no manager the
// text goes to the current runtime's log, and with no runtime either the call does nothing.
template <class Manager, class Call>
void WithManager(const char* missing, Call&& call) {
    if (Manager* manager = Vessmark::Common::Managers::Resolve<Manager>()) {
        call(*manager);
    } else if (engine::Runtime* runtime = engine::Runtime::Current()) {
        runtime->Log().Error(missing);
    }
}

constexpr const char* kNoSound = "[MSound]: Action failed. Sound Manager is not initialized yet.";
constexpr const char* kNoVibrations =
    "[MVibration]: Action failed. Vibration Manager is not initialized yet.";

}  // namespace

void Sound::PlaySound(SoundTypes type) {
    WithManager<MSound>(kNoSound, [type](MSound& m) { m.PlaySound(type); });
}

void Sound::PlayMusic(MusicTypes type) {
    WithManager<MSound>(kNoSound, [type](MSound& m) { m.PlayMusic(type); });
}

void Sound::PauseMusic() {
    WithManager<MSound>(kNoSound, [](MSound& m) { m.PauseMusic(); });
}

void Sound::ResumeMusic() {
    WithManager<MSound>(kNoSound, [](MSound& m) { m.ResumeMusic(); });
}

void Vibrations::PlayVibration(VibrationsTypes type) {
    WithManager<MVibrations>(kNoVibrations, [type](MVibrations& m) { m.PlayVibration(type); });
}

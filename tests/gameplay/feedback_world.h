/*
 * Builds a sound and vibration setup inside a given runtime and records what it is asked to do.
 * The constructor does the wiring in a fixed order: recorders go to the audio and haptics
 * services, clips and configs become assets, and the managers are added to an inactive object that
 * is switched on last. Tests then compare Sounds() and Buzzes() before and after an action, or
 * call Forget() to start again from zero. The pointers are borrowed, so the struct must not be
 * used after the runtime is gone.
 */
#pragma once

#include <memory>
#include <string>

#include "app/data/m_data.h"
#include "app/sound/feedback_configs.h"
#include "app/sound/m_sound.h"
#include "app/sound/m_vibrations.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/input/haptics.h"

namespace gameplay_test {

// The player data, the sound and vibration managers with a click, a level-completed and a
// level-failed sound and a click vibration, over the recording audio backend and haptics, so a
// test sees each sound played ("one-shot UIButtonClick 1") and each vibration requested. A world
// that has its own player data or vibration manager leaves those out.
struct FeedbackWorld {
    explicit FeedbackWorld(engine::Runtime& rt, bool withData = true, bool withVibrations = true) {
        auto backend = std::make_unique<engine::audio::RecordingAudioBackend>();
        // The raw pointer is taken before the move, because the unique_ptr is null once the
        // service has taken the backend. The haptics below follow the same pattern.
        audio = backend.get();
        rt.Service<engine::audio::Audio>().SetBackend(std::move(backend));
        auto recording = std::make_unique<engine::input::RecordingHaptics>();
        haptics = recording.get();
        rt.Service<engine::input::Haptics>().SetAdapter(std::move(recording));

        auto sounds = std::make_unique<SoundsConfig>();
        for (const auto type :
             {SoundTypes::UIButtonClick, SoundTypes::LevelCompleted, SoundTypes::LevelFailed}) {
            const std::string name(NameOf(type));
            rt.Assets().Register("Sounds/" + name,
                                 std::make_unique<engine::audio::AudioClip>(name, name, 0.1f));
            // The load uses the path registered just above, so the order matters: UIButtonClick,
            // for example, has to exist as "Sounds/UIButtonClick" before the config can refer to
            // it.
            sounds->sounds[type] = {rt.Assets().Load<engine::audio::AudioClip>("Sounds/" + name),
                                    1.0f};
        }
        rt.Assets().Register("Config/FeedbackSounds", std::move(sounds));
        auto buzzes = std::make_unique<VibrationsConfig>();
        buzzes->vibrations[VibrationsTypes::UIButtonClick] = {0, true, 20, 60};
        rt.Assets().Register("Config/FeedbackVibrations", std::move(buzzes));

        engine::SceneObject& object = rt.CreateObject("Feedback");
        // The object stays inactive until the configs and sources are set, so the managers are
        // fully configured when it is activated at the end.
        object.SetActive(false);
        if (withData) {
            data = &object.AddComponent<MData>();
        }
        sound = &object.AddComponent<MSound>();
        sound->SetSoundsConfig(rt.Assets().Load<SoundsConfig>("Config/FeedbackSounds"));
        sound->SetMusicSource(
            &object.CreateChild("Music").AddComponent<engine::audio::AudioSource>());
        sound->SetSoundSource(
            &object.CreateChild("Effects").AddComponent<engine::audio::AudioSource>());
        if (withVibrations) {
            vibrations = &object.AddComponent<MVibrations>();
            vibrations->SetVibrationsConfig(
                rt.Assets().Load<VibrationsConfig>("Config/FeedbackVibrations"));
        }
        object.SetActive(true);
    }

    std::size_t Sounds() const { return audio->calls.size(); }
    std::size_t Buzzes() const { return haptics->requests.size(); }
    // Both records grow from construction on, so a test that wants the count for one action calls
    // this first.
    void Forget() {
        audio->calls.clear();
        haptics->requests.clear();
    }

    engine::audio::RecordingAudioBackend* audio = nullptr;
    engine::input::RecordingHaptics* haptics = nullptr;
    // Null when the world was built with withData false; vibrations below is likewise null with
    // withVibrations false.
    MData* data = nullptr;
    MSound* sound = nullptr;
    MVibrations* vibrations = nullptr;
};

}  // namespace gameplay_test

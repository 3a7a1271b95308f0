#pragma once

#include "app/sound/feedback_types.h"

// Static access for gameplay and screens: each call looks the manager up at once and, when it
// has not registered, writes an error line and does nothing.
class Sound {
public:
    Sound() = delete;
    static void PlaySound(SoundTypes type);
    static void PlayMusic(MusicTypes type);
    static void PauseMusic();
    static void ResumeMusic();
};

class Vibrations {
public:
    Vibrations() = delete;
    static void PlayVibration(VibrationsTypes type);
};

/*
 * Turns the sound, music and vibration kinds into names for log lines; the returned views point at
 * string literals, so they stay valid.
 */
#include "app/sound/feedback_types.h"

std::string_view NameOf(SoundTypes type) {
    switch (type) {
        case SoundTypes::UIButtonClick:
            return "UIButtonClick";
        case SoundTypes::LevelCompleted:
            return "LevelCompleted";
        case SoundTypes::LevelFailed:
            return "LevelFailed";
        case SoundTypes::Collision:
            return "Collision";
    }
    // Reached by a value outside the enumerators, such as 7 cast to SoundTypes.
    return "Unknown";
}

std::string_view NameOf(MusicTypes type) {
    return type == MusicTypes::DefaultMusic ? "DefaultMusic" : "Unknown";
}

std::string_view NameOf(VibrationsTypes type) {
    switch (type) {
        case VibrationsTypes::UIButtonClick:
            return "UIButtonClick";
        case VibrationsTypes::RoundWin:
            return "RoundWin";
        case VibrationsTypes::RoundLose:
            return "RoundLose";
    }
    return "Unknown";
}

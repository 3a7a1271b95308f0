/*
 * Defines the kinds that key the sound, music and vibration maps, with a name lookup for each.
 */
#pragma once

#include <string_view>

enum class SoundTypes { UIButtonClick = 0, LevelCompleted = 1, LevelFailed = 2, Collision = 3 };
enum class MusicTypes { DefaultMusic = 0 };
enum class VibrationsTypes { UIButtonClick = 0, RoundWin = 1, RoundLose = 2 };

std::string_view NameOf(SoundTypes type);
std::string_view NameOf(MusicTypes type);
std::string_view NameOf(VibrationsTypes type);

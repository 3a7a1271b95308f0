/*
 * Defines the kinds of sound, music and vibration that the game can ask for. The enums are the
 * keys of the maps in SoundsConfig and VibrationsConfig, and each has its values listed for
 * EnumTraits.
 */
#pragma once

#include <array>
#include <string_view>

#include "common/extensions/enum_traits.h"

enum class SoundTypes { UIButtonClick = 0, LevelCompleted = 1, LevelFailed = 2, Collision = 3 };
enum class MusicTypes { DefaultMusic = 0 };
enum class VibrationsTypes { UIButtonClick = 0, RoundWin = 1, RoundLose = 2 };

std::string_view NameOf(SoundTypes type);
std::string_view NameOf(MusicTypes type);
std::string_view NameOf(VibrationsTypes type);

template <>
struct common::EnumTraits<SoundTypes> {
    /* Written by hand, like the two lists below: a new enumerator has to be added here as well. */
    static constexpr std::array values{SoundTypes::UIButtonClick, SoundTypes::LevelCompleted,
                                       SoundTypes::LevelFailed, SoundTypes::Collision};
};
template <>
struct common::EnumTraits<MusicTypes> {
    static constexpr std::array values{MusicTypes::DefaultMusic};
};
template <>
struct common::EnumTraits<VibrationsTypes> {
    static constexpr std::array values{VibrationsTypes::UIButtonClick, VibrationsTypes::RoundWin,
                                       VibrationsTypes::RoundLose};
};

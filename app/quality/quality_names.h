#pragma once

// The preference key of the chosen quality level.
inline constexpr const char* kQualityFileName = "qualitySettings";

/*
 * Reads the sound and vibration files into plain entry lists, using one reader function per entry
 * type, and reports bad values through AssetFields without opening any clip.
 */
#include "content/config/feedback_files.h"

#include "app/config/asset_fields.h"

namespace content {

namespace {

// Serves both lists of the sounds file, which differ only in the enum that `type` is read into.
template <class Kind>
void ReadClip(AssetFields& fields, ClipEntry<Kind>& entry) {
    fields.Field("type", entry.type);
    fields.Field("file", entry.file);
    // The member starts out empty, so testing it after the read catches an absent field as well as
    // an empty one.
    if (entry.file.empty()) {
        fields.Error("file", "is missing or empty");
    }
    fields.Field("volume", entry.volume, AssetFields::kNonNegativeFloat);
}

void ReadVibration(AssetFields& fields, VibrationsFile::Entry& entry) {
    fields.Field("type", entry.type);
    // Zero passes this check, and those of duration and strength below; only negative numbers are
    // refused.
    fields.Field("hapticType", entry.parameters.hapticType, AssetFields::kNonNegative);
    fields.Field("useCustom", entry.parameters.useCustom);
    fields.Field("duration", entry.parameters.duration, AssetFields::kNonNegative);
    fields.Field("strength", entry.parameters.strength, AssetFields::kNonNegative);
}

}  // namespace

void SoundsFile::ReadFields(AssetFields& fields) {
    fields.List("music", music, ReadClip<MusicTypes>);
    fields.List("sounds", sounds, ReadClip<SoundTypes>);
}

void VibrationsFile::ReadFields(AssetFields& fields) {
    fields.List("vibrations", vibrations, ReadVibration);
}

}  // namespace content

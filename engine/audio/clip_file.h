#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine {
class Logger;
}

namespace engine::audio {

// A clip of the WAV file `file`, its length read from the file's own format and data chunks
// (any other chunks, such as LIST or fact, are skipped). A file that cannot be read as WAV is
// one error line naming it; the clip is still made, with a length of 0, and plays as its backend
// allows.
std::unique_ptr<AudioClip> LoadClip(std::string name, const std::filesystem::path& file,
                                    Logger& log);

}  // namespace engine::audio

/*
 * Builds small WAV files in memory, writes them to the fixture's data directory and checks what
 * engine::audio::LoadClip makes of them. Wav() assembles the RIFF layout from chunks made by
 * PutChunk(), with numbers written lowest byte first by Put16() and Put32(). The expected length
 * is the frame count divided by the rate, and a file that cannot be read must still yield a clip.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/clip_file.h"
#include "engine/core/runtime.h"
#include "tests/support/runtime_fixture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifting fixes the byte order whatever the machine's own is: 22050, or 0x5622, becomes 22 56 00
// 00.
void Put32(Bytes& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }
}

void Put16(Bytes& out, std::uint16_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void PutChunk(Bytes& out, const char* id, const Bytes& body) {
    // Exactly four characters are copied, so `id` must have at least four, hence the space in "fmt
    // ".
    out.insert(out.end(), id, id + 4);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    // The size field holds the unpadded length. The 17-byte LIST body below takes 18 bytes, and a
    // reader that ignored the padding would look for the next chunk one byte early.
    if (body.size() % 2 == 1) {
        out.push_back(0);
    }
}

// A PCM WAV file of `frames` silent frames, with `extra` chunks between the format and the data.
Bytes Wav(std::uint32_t rate, std::uint16_t channels, std::uint16_t bits, std::uint32_t frames,
          const std::vector<std::pair<const char*, Bytes>>& extra = {}) {
    Bytes format;
    Put16(format, 1);
    Put16(format, channels);
    Put32(format, rate);
    // Bytes per second, then bytes per frame: 22050 Hz mono at 16 bits gives 44100 and 2.
    Put32(format, rate * channels * bits / 8);
    Put16(format, static_cast<std::uint16_t>(channels * bits / 8));
    Put16(format, bits);
    Bytes chunks{'W', 'A', 'V', 'E'};
    PutChunk(chunks, "fmt ", format);
    for (const auto& [id, body] : extra) {
        PutChunk(chunks, id, body);
    }
    PutChunk(chunks, "data", Bytes(frames * channels * bits / 8, 0));
    Bytes file{'R', 'I', 'F', 'F'};
    // The RIFF size covers what follows it, including the "WAVE" mark, but not the first eight
    // bytes.
    Put32(file, static_cast<std::uint32_t>(chunks.size()));
    file.insert(file.end(), chunks.begin(), chunks.end());
    return file;
}

class ClipFileTest : public testing_support::RuntimeFixture {
protected:
    std::filesystem::path Write(const std::string& name, const Bytes& bytes) {
        const std::filesystem::path file = DataDir() / name;
        // The temporary stream closes at the end of this statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return file;
    }
};

TEST_F(ClipFileTest, TheLengthComesFromTheFormatAndDataChunksWhateverLiesBetween) {
    const Bytes list{'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M', 5, 0, 0, 0, 'c', 'l', 'i', 'c', 'k'};
    const Bytes fact{0x40, 0x1F, 0, 0};
    struct Case {
        const char* name;
        Bytes bytes;
        float seconds;
    };
    const std::vector<Case> cases{
        {"plain mono 16-bit", Wav(22050, 1, 16, 11025), 0.5f},
        {"stereo 8-bit", Wav(8000, 2, 8, 16000), 2.0f},
        {"a LIST chunk before the data", Wav(44100, 2, 16, 4410, {{"LIST", list}}), 0.1f},
        {"LIST and fact chunks", Wav(16000, 1, 16, 8000, {{"LIST", list}, {"fact", fact}}), 0.5f},
    };
    for (const Case& c : cases) {
        const auto clip = engine::audio::LoadClip("Clip", Write("clip.wav", c.bytes), Rt().Log());
        EXPECT_NEAR(clip->Length(), c.seconds, 1e-4f) << c.name;
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, ""), 0);
}

TEST_F(ClipFileTest, AFileThatIsNoWavIsOneErrorLineAndAClipOfNoLength) {
    const std::vector<std::filesystem::path> files{
        DataDir() / "missing.wav",
        Write("text.wav", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v'}),
        Write("cut.wav",
              [] {
                  Bytes cut = Wav(22050, 1, 16, 100);
                  // The cut falls inside the format chunk: 12 bytes of RIFF header, 8 of chunk
                  // header and 10 of the 16 format bytes remain.
                  cut.resize(30);
                  return cut;
              }()),
    };
    for (const auto& file : files) {
        const auto clip = engine::audio::LoadClip("Broken", file, Rt().Log());
        // A failed load still returns a clip, which keeps the path it was given, so callers get no
        // null here.
        EXPECT_EQ(clip->Length(), 0.0f) << file;
        EXPECT_EQ(clip->File(), file);
    }
    EXPECT_EQ(CountLogged(engine::LogType::Error, "AudioClip \"Broken\": cannot read"), 3);
}

}  // namespace

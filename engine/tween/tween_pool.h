#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_record.h"

namespace engine::tween::detail {

// Tween records in fixed-size chunks, so a record never moves while user code that a tween
// calls creates more tweens. A released slot is reused only after Recycle, which the manager
// calls when no playback is running.
class TweenPool {
public:
    std::uint32_t Acquire();
    bool Contains(std::uint32_t index) const { return index < size_; }
    TweenRecord& At(std::uint32_t index) {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    const TweenRecord& At(std::uint32_t index) const {
        return chunks_[index >> kChunkBits][index & kChunkMask];
    }
    // Ends the record at once (its ids read as ended); its memory is cleared at Recycle.
    void Release(std::uint32_t index);
    void Recycle();

private:
    static constexpr std::uint32_t kChunkBits = 8;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kChunkMask = kChunkSize - 1;

    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::uint32_t size_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> released_;
};

}  // namespace engine::tween::detail

/*
 * Hands out record slots by index, recycled ones first, and holds released slots back until
 * Recycle, so a reference still in use keeps its contents.
 */
#include "engine/tween/tween_pool.h"

namespace engine::tween::detail {

std::uint32_t TweenPool::Acquire() {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if ((size_ & kChunkMask) == 0) {
            chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        }
        index = size_++;
    }
    At(index).alive = true;
    return index;
}

void TweenPool::Release(std::uint32_t index) {
    TweenRecord& record = At(index);
    record.alive = false;
    ++record.generation;
    released_.push_back(index);
}

void TweenPool::Recycle() {
    for (std::uint32_t index : released_) {
        TweenRecord& record = At(index);
        // Carried over the wipe, because a restarted count could let an old id match the slot's
        // next tween.
        const std::uint32_t generation = record.generation;
        record = TweenRecord{};
        record.generation = generation;
        free_.push_back(index);
    }
    released_.clear();
}

}  // namespace engine::tween::detail

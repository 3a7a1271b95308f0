/*
 * Keeps the stored level within the names: an index of -1 or 4 is logged and dropped, so Name can
 * index the array unchecked.
 */
#include "engine/core/quality_settings.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

QualitySettings::QualitySettings(Runtime& runtime) : log_(runtime.Log()) {}

void QualitySettings::SetIndex(int index) {
    if (index < 0 || index > kHighest) {
        log_.Error(
            fmt::format("Quality level {} refused: the levels are 0 to {}", index, kHighest));
        return;
    }
    index_ = index;
}

}  // namespace engine

#pragma once

#include <cstddef>
#include <string>

#include "engine/core/fwd.h"

// Reports the records of a saved list that are left out, one error line each for the first
// kShownLines and one line with the number of the rest, so that a store holding a huge list of bad
// records cannot flood the log.
class DroppedRecords {
public:
    static constexpr std::size_t kShownLines = 10;

    // `source` names the reporter in each line, as "[MSaveLoad]".
    DroppedRecords(engine::Logger& log, std::string source);

    void Report(const std::string& reason);
    // Logs how many were left out beyond the lines shown; nothing when they were all shown.
    void Finish();

    std::size_t Count() const { return count_; }

private:
    engine::Logger& log_;
    std::string source_;
    std::size_t count_ = 0;
};

/*
 * Counts every dropped record but logs only the first few in full, so Finish belongs after the
 * last Report.
 */
#include "app/data/dropped_records.h"

#include <utility>

#include "engine/core/log.h"

DroppedRecords::DroppedRecords(engine::Logger& log, std::string source)
    : log_(log), source_(std::move(source)) {}

void DroppedRecords::Report(const std::string& reason) {
    // Hidden records are counted too: after 13 reports, 10 lines are shown and Finish logs 3 more,
    // 13 in all.
    if (++count_ <= kShownLines) {
        log_.Error(source_ + " " + reason);
    }
}

void DroppedRecords::Finish() {
    if (count_ > kShownLines) {
        log_.Format(engine::LogType::Error,
                    "{0} {1} more records of the saved grid were dropped ({2} in all)", source_,
                    count_ - kShownLines, count_);
    }
}

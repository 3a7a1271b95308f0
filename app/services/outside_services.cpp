/*
 * Supplies the analytics and social adapters and the file-backed analytics used by default. The
 * constructor installs both defaults through the setters' null case, so Analytics() and Social()
 * have an object to return from the start.
 */
#include "app/services/outside_services.h"

#include <fstream>

#include <fmt/format.h>

#include "engine/core/runtime.h"

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "Start";
        case ProgressionStatus::Complete:
            return "Complete";
        case ProgressionStatus::Fail:
            return "Fail";
    }
    return "Unknown";
}

FileAnalytics::FileAnalytics(std::filesystem::path file, engine::Runtime& runtime)
    : file_(std::move(file)), runtime_(runtime) {}

void FileAnalytics::Progression(ProgressionStatus status, const std::string& progression) {
    std::ofstream out(file_, std::ios::app);
    out << ProgressionStatusName(status) << ' ' << progression << '\n';
    out.flush();
    // A failed open, write or flush leaves the stream in a failed state, so one test covers all
    // three.
    if (!out && !failureReported_) {
        failureReported_ = true;
        runtime_.Log().Error(
            fmt::format("[Analytics] Cannot write progression events to \"{}\"", file_.string()));
    }
}

OutsideServices::OutsideServices(engine::Runtime& runtime) : runtime_(runtime) {
    SetAnalytics(nullptr);
    SetSocial(nullptr);
}

void OutsideServices::SetAnalytics(std::unique_ptr<AnalyticsAdapter> analytics) {
    // Replacing an adapter destroys the former one, so references taken from Analytics() before
    // must not be used again. Initialize is not called here.
    analytics_ = analytics != nullptr
                     ? std::move(analytics)
                     : std::make_unique<FileAnalytics>(
                           runtime_.App().PersistentDataPath() / kAnalyticsFileName, runtime_);
}

void OutsideServices::SetSocial(std::unique_ptr<SocialAdapter> social) {
    social_ = social != nullptr ? std::move(social) : std::make_unique<DesktopSocial>();
}

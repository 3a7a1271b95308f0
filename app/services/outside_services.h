#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Runtime;
}

// The statuses of a progression event.
enum class ProgressionStatus { Start, Complete, Fail };

const char* ProgressionStatusName(ProgressionStatus status);

// The analytics service the game reports progression to.
class AnalyticsAdapter {
public:
    virtual ~AnalyticsAdapter() = default;
    virtual void Initialize() = 0;
    // `progression` is the level number the player sees, as text.
    virtual void Progression(ProgressionStatus status, const std::string& progression) = 0;
};

// The desktop's analytics: each event appended as one line ("Start 1") to a log file. A file
// that cannot be written is reported once by an error line; the game goes on.
class FileAnalytics final : public AnalyticsAdapter {
public:
    FileAnalytics(std::filesystem::path file, engine::Runtime& runtime);
    void Initialize() override {}
    void Progression(ProgressionStatus status, const std::string& progression) override;

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    engine::Runtime& runtime_;
    bool failureReported_ = false;
};

// Keeps every call, for tests.
class RecordingAnalytics final : public AnalyticsAdapter {
public:
    void Initialize() override { ++initializations; }
    void Progression(ProgressionStatus status, const std::string& progression) override {
        events.push_back(std::string(ProgressionStatusName(status)) + " " + progression);
    }

    int initializations = 0;
    // "Start 1", "Complete 1", ...
    std::vector<std::string> events;
};

// The social service: only initialised.
class SocialAdapter {
public:
    virtual ~SocialAdapter() = default;
    virtual void Initialize() = 0;
};

// A desktop has no social service.
class DesktopSocial final : public SocialAdapter {
public:
    void Initialize() override {}
};

class RecordingSocial final : public SocialAdapter {
public:
    void Initialize() override { ++initializations; }
    int initializations = 0;
};

// The Runtime's outside services (Runtime::Service<OutsideServices>()): until others are
// installed, analytics go to "analytics.log" in the persistent data folder and the social
// service does nothing. No keys or identifiers are needed by either.
class OutsideServices {
public:
    static constexpr const char* kAnalyticsFileName = "analytics.log";

    explicit OutsideServices(engine::Runtime& runtime);

    AnalyticsAdapter& Analytics() { return *analytics_; }
    SocialAdapter& Social() { return *social_; }
    // Null restores the desktop adapter.
    void SetAnalytics(std::unique_ptr<AnalyticsAdapter> analytics);
    void SetSocial(std::unique_ptr<SocialAdapter> social);

private:
    engine::Runtime& runtime_;
    std::unique_ptr<AnalyticsAdapter> analytics_;
    std::unique_ptr<SocialAdapter> social_;
};

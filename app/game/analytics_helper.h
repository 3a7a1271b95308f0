#pragma once

// Sends the progression events of a round to the Runtime's analytics service. The level is the
// stored zero-based index; the event carries the number the player sees (index + 1) as text.
class AnalyticsHelper {
public:
    AnalyticsHelper() = delete;

    class Track {
    public:
        Track() = delete;

        // Each event is also written as a log line to the engine's logger.
        static constexpr bool LogToConsole = true;

        static void LevelStart(int level);
        static void LevelCompleted(int level);
        static void LevelFailed(int level);
    };
};

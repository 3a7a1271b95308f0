#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "common/log/extended_stack.h"
#include "engine/core/behaviour.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {
class Runtime;
}

namespace Vessmark::Common {

// The studio's log facade. Its log calls are silent on purpose: diagnostic lines stay out of
// every build, so the calls compile to nothing and callers rely on no result. Lines that matter
// go straight to the engine's logger; the facade listens to that logger and keeps the newest
// errors and exceptions in memory. Its state belongs to the current Runtime.
class VessmarkLog final : public engine::Behaviour {
public:
    static constexpr int c_BufferSize = 100;
    static constexpr std::string_view kObjectName = "VessmarkLog [Created in runtime]";

    struct Message {
        engine::LogType Type = engine::LogType::Log;
        std::string Condition;
        std::string StackTrace;

        // "[Error] text : stack"
        std::string ToString() const;
        // ToString() wrapped in a rich-text colour chosen by the type.
        std::string ToColoredString() const;
    };

    template <class Text>
    static void Log(const Text&) {}
    static void Log(std::string_view, const engine::Object*) {}
    static void LogWarning(std::string_view) {}
    static void LogWarning(std::string_view, const engine::Object*) {}
    static void LogError(std::string_view) {}
    static void LogError(std::string_view, const engine::Object*) {}
    template <class... Args>
    static void LogFormat(std::string_view, const Args&...) {}
    template <class... Args>
    static void LogWarningFormat(std::string_view, const Args&...) {}
    template <class... Args>
    static void LogErrorFormat(std::string_view, const Args&...) {}
    static void LogException(const std::exception&) {}

    static bool GUIEnabled();
    static void SetGUIEnabled(bool value);
    // Whether the engine's log messages are being stored.
    static bool HandlingEnabled();
    // Attaches the message handler at most once; false detaches it.
    static void SetHandlingEnabled(bool value);
    // The least severe type still stored; exceptions are stored whatever it says.
    static engine::LogType LogFilter();
    static void SetLogFilter(engine::LogType type);

    // The stored messages, newest first, at most c_BufferSize of them.
    static const ExtendedStack<Message>& CurrentMessages();
    static void Clear();

    // Start-up: makes the persistent "VessmarkLog [Created in runtime]" object, starts storing
    // errors and exceptions and switches the engine logger's output off.
    static void Init();
    // Runs Init before the runtime's first scene loads.
    static void InstallStartupHook(engine::Runtime& runtime);

protected:
    void OnObjectDestroyed() override;
};

}  // namespace Vessmark::Common

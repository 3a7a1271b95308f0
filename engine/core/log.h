#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/core/signal.h"

namespace engine {

// The kinds of log message, with the numbers stored and compared by callers.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

// The engine's logger. Every message fires MessageLogged (text, stack text, type) whatever the
// output switch says; the switch only decides whether the message is also printed to stderr.
class Logger {
public:
    Signal<const std::string&, const std::string&, LogType> MessageLogged;

    bool OutputEnabled() const { return outputEnabled_; }
    void SetOutputEnabled(bool enabled) { outputEnabled_ = enabled; }

    void Write(LogType type, std::string text);

    void Log(std::string text) { Write(LogType::Log, std::move(text)); }
    void Warning(std::string text) { Write(LogType::Warning, std::move(text)); }
    void Error(std::string text) { Write(LogType::Error, std::move(text)); }
    void Exception(const std::exception& error);

    // "{0}"-style formatting: positional and automatic fields as fmt understands them. A format
    // that does not fit its arguments logs the raw format with the error instead of throwing.
    template <class... Args>
    void Format(LogType type, std::string_view format, const Args&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        WriteFormatted(type, format, store);
    }

private:
    void WriteFormatted(LogType type, std::string_view format,
                        const fmt::dynamic_format_arg_store<fmt::format_context>& store);

    bool outputEnabled_ = true;
};

// The current call stack as text, one demangled frame a line, skipping `skipFrames` innermost
// frames besides this function itself.
std::string CaptureStackText(int skipFrames = 0);

}  // namespace engine

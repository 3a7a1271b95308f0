#pragma once

#include <array>
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/signal.h"

namespace engine {

// The kinds of log message, with the numbers stored and compared by callers.
enum class LogType : int { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

std::string_view LogTypeName(LogType type);

// One argument of Logger::Format, held without the formatting library so that this header
// stays light.
using LogArgument =
    std::variant<bool, char, long long, unsigned long long, float, double, std::string>;

template <class T>
LogArgument ToLogArgument(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, char> || std::is_same_v<T, float> ||
                  std::is_same_v<T, double>) {
        return value;
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        return static_cast<long long>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<unsigned long long>(value);
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "Logger::Format takes numbers, characters and text");
        return std::string(std::string_view(value));
    }
}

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
        const std::array<LogArgument, sizeof...(Args)> arguments{ToLogArgument(args)...};
        WriteFormatted(type, format, arguments.data(), arguments.size());
    }

private:
    void WriteFormatted(LogType type, std::string_view format, const LogArgument* arguments,
                        std::size_t count);

    bool outputEnabled_ = true;
};

// The current call stack as text, one demangled frame a line, skipping `skipFrames` innermost
// frames besides this function itself.
std::string CaptureStackText(int skipFrames = 0);

}  // namespace engine

/*
 * Turns log calls into a message with optional stack text and sends it to stderr and to the
 * MessageLogged listeners. Exception and WriteFormatted both end in Write, the one place that
 * captures a stack and emits. CaptureStackText collects the return addresses, and DescribeFrame
 * shortens each to a readable name.
 */
#include "engine/core/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <fmt/args.h>
#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace engine {

std::string_view LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    // Reached by a value outside the enum, such as one cast from an integer.
    return "Unknown";
}

void Logger::Write(LogType type, std::string text) {
    const bool needsStack =
        type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
    // With a skip of 1 the text starts at frame 2: frame 0 is CaptureStackText and frame 1 is
    // Write, provided neither call was inlined.
    const std::string stack = needsStack ? CaptureStackText(1) : std::string();
    if (outputEnabled_) {
        std::fprintf(stderr, "[%.*s] %s\n", static_cast<int>(LogTypeName(type).size()),
                     LogTypeName(type).data(), text.c_str());
    }
    MessageLogged.Emit(text, stack, type);
}

void Logger::Exception(const std::exception& error) {
    Write(LogType::Exception, error.what());
}

void Logger::WriteFormatted(LogType type, std::string_view format, const LogArgument* arguments,
                            std::size_t count) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (std::size_t i = 0; i < count; ++i) {
        std::visit([&store](const auto& value) { store.push_back(value); }, arguments[i]);
    }
    try {
        Write(type, fmt::vformat(format, store));
    } catch (const fmt::format_error& error) {
        // The raw format is passed as an argument here, so its braces are not parsed a second
        // time.
        Write(type, fmt::format("{} (format error: {})", format, error.what()));
    }
}

namespace {

// backtrace_symbols gives "binary(mangled+0x1f) [0xaddr]"; keep the demangled name when there is
// one.
std::string DescribeFrame(const char* symbol) {
    std::string text(symbol);
    const auto open = text.find('(');
    const auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol, such as "binary(+0x1f)", has nothing between the bracket and the
    // plus, so the whole line is kept.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return text;
    }
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    // Plain C names such as main do not demangle; the status is then nonzero and the name is
    // returned as it stands.
    return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

}  // namespace

std::string CaptureStackText(int skipFrames) {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols allocates the array and its strings as one block, so only the outer
    // pointer is freed.
    std::unique_ptr<char*, void (*)(void*)> symbols(backtrace_symbols(frames, count), std::free);
    std::string text;
    if (!symbols) {
        return text;
    }
    for (int i = 1 + skipFrames; i < count; ++i) {
        text += DescribeFrame(symbols.get()[i]);
        text += '\n';
    }
    return text;
}

}  // namespace engine

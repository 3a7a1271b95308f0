/*
 * Turns script text into a list of actions, one per line, and stops at the first line that is
 * wrong. ParseScript checks and reads the file and hands its contents to ParseScriptText, which
 * trims each line, splits it into words and has ParseAction match them against the grammar table
 * and fill in an Action. The helpers return a LineError on failure and an empty optional on
 * success; ParseScriptText adds the line's number and text to it. The result carries either the
 * script or a message with its control bytes escaped.
 */
#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>

#include "apps/script/script.h"

namespace script {

namespace {

// A problem with one line; the caller adds the line's number and text.
struct LineError {
    std::string what;
};

// A '\r' is not a blank: Trim drops it at a line's ends, but inside a line it stays part of its
// word.
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Returns a view into the caller's text, so that text must outlive the result. Dropping '\r' lets
// files with CRLF line ends parse like the others.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (IsBlank(text.front()) || text.front() == '\r')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (IsBlank(text.back()) || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

// Words split at blanks; a word in double quotes may hold blanks (there are no escapes).
std::optional<LineError> SplitWords(std::string_view line, std::vector<std::string>& words) {
    // A quote counts only at the start of a word: a"b is one word that keeps its quote, while ""
    // gives an empty word. The line expect-text A/B "Hi there" yields three words, the last
    // without its quotes.
    std::size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) {
                return LineError{"a quote is not closed"};
            }
            // Without this check "a"b would silently become the two words a and b.
            if (close + 1 < line.size() && !IsBlank(line[close + 1])) {
                return LineError{"a closing quote must end its argument"};
            }
            words.emplace_back(line.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && !IsBlank(line[end])) {
            ++end;
        }
        words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return std::nullopt;
}

// Splits at each '/': "A/B" gives the names A and B. An empty text, a leading or trailing slash
// and a double slash all leave a name with no characters, and all are refused.
std::optional<LineError> ParsePath(const std::string& text, ObjectPath& path) {
    path.text = text;
    path.names.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = text.find('/', start);
        const std::size_t end = slash == std::string::npos ? text.size() : slash;
        // After a trailing slash, start equals the text's size and no further slash is found, so
        // end equals start here too.
        if (end == start) {
            return LineError{fmt::format("\"{}\" is not a path: a name is empty", text)};
        }
        path.names.push_back(text.substr(start, end - start));
        if (slash == std::string::npos) {
            return std::nullopt;
        }
        start = slash + 1;
    }
}

std::optional<LineError> ParseSeconds(const std::string& word, double& seconds) {
    const char* first = word.data();
    const char* last = first + word.size();
    const auto [end, error] = std::from_chars(first, last, seconds);
    // from_chars stops at the first character it cannot use, so "2s" parses as 2 with end short of
    // last; comparing the two refuses such leftovers.
    if (error != std::errc() || end != last) {
        return LineError{fmt::format("\"{}\" is not a number of seconds", word)};
    }
    // from_chars also accepts "inf" and "nan". A NaN would pass both range comparisons, as each is
    // false for it, so isfinite has to catch it.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > kMaximumWaitSeconds) {
        return LineError{
            fmt::format("wait takes seconds from 0 to {}, not {}", kMaximumWaitSeconds, word)};
    }
    return std::nullopt;
}

struct Grammar {
    const char* name;
    ActionKind kind;
    // How it is written, for messages.
    const char* usage;
    // Words expected after the action's name; the count must match exactly.
    std::size_t arguments;
};

// Names must differ from each other: the lookup does not stop at a match, so the last of two equal
// names would win.
constexpr Grammar kGrammar[] = {
    {"wait", ActionKind::Wait, "wait SECONDS", 1},
    {"tap", ActionKind::Tap, "tap PATH", 1},
    {"drag", ActionKind::Drag, "drag PATH PATH", 2},
    {"key", ActionKind::BackKey, "key back", 1},
    {"expect", ActionKind::Expect, "expect PATH active|inactive", 2},
    {"expect-text", ActionKind::ExpectText, "expect-text PATH TEXT", 2},
    {"screenshot", ActionKind::Screenshot, "screenshot FILE", 1},
    {"screenshot-window", ActionKind::WindowScreenshot, "screenshot-window FILE", 1},
    {"quit", ActionKind::Quit, "quit", 0},
};

// Needs at least one word, which ParseScriptText ensures by skipping empty lines. Only the fields
// that the action's kind uses are filled in.
std::optional<LineError> ParseAction(const std::vector<std::string>& words, Action& action) {
    const Grammar* grammar = nullptr;
    for (const Grammar& candidate : kGrammar) {
        if (words[0] == candidate.name) {
            grammar = &candidate;
        }
    }
    if (grammar == nullptr) {
        return LineError{fmt::format("unknown action \"{}\"", words[0])};
    }
    // "drag A" has two words, so 1 is compared with the 2 that drag takes. The subtraction is
    // unsigned and relies on words not being empty.
    if (words.size() - 1 != grammar->arguments) {
        return LineError{fmt::format("\"{}\" takes {} argument{} ({}), not {}", grammar->name,
                                     grammar->arguments, grammar->arguments == 1 ? "" : "s",
                                     grammar->usage, words.size() - 1)};
    }
    action.kind = grammar->kind;
    switch (action.kind) {
        case ActionKind::Wait:
            return ParseSeconds(words[1], action.seconds);
        case ActionKind::Tap:
            return ParsePath(words[1], action.target);
        case ActionKind::Drag:
            if (auto error = ParsePath(words[1], action.target)) {
                return error;
            }
            return ParsePath(words[2], action.dropTarget);
        case ActionKind::BackKey:
            if (words[1] != "back") {
                return LineError{fmt::format("unknown key \"{}\"; the key is \"back\"", words[1])};
            }
            return std::nullopt;
        case ActionKind::Expect:
            // Checked before the path, so a line with both wrong reports the state word.
            if (words[2] != "active" && words[2] != "inactive") {
                return LineError{
                    fmt::format("\"{}\" is neither \"active\" nor \"inactive\"", words[2])};
            }
            action.expectActive = words[2] == "active";
            return ParsePath(words[1], action.target);
        case ActionKind::ExpectText:
            // An empty text is allowed here: expect-text A "" expects the object to show nothing.
            action.expectedText = words[2];
            return ParsePath(words[1], action.target);
        case ActionKind::Screenshot:
        case ActionKind::WindowScreenshot:
            // Only a quoted empty word, as in screenshot "", can get here with no characters.
            if (words[1].empty()) {
                return LineError{"the file name is empty"};
            }
            action.file = words[1];
            return std::nullopt;
        case ActionKind::Quit:
            return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

// Earlier actions are dropped when a later line fails, so a script is never returned in part.
ParsedScript ParseScriptText(std::string_view text) {
    Script script;
    int number = 0;
    while (!text.empty()) {
        const std::size_t newline = text.find('\n');
        const std::string_view line =
            Trim(newline == std::string_view::npos ? text : text.substr(0, newline));
        // This moves only the start of the view, so line stays valid. A final newline is taken
        // with its line and adds no empty line after it.
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        // Counted before the skip below, so blank lines and comments keep their numbers and
        // messages match the file.
        ++number;
        // A '#' starts a comment only as the line's first character after trimming; further along
        // it belongs to a word.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        Action action;
        action.line = number;
        // Kept so that a failure while the script runs can quote the line.
        action.text = std::string(line);
        std::vector<std::string> words;
        std::optional<LineError> error = SplitWords(line, words);
        if (!error) {
            error = ParseAction(words, action);
        }
        if (error) {
            return {std::nullopt, EscapeControlBytes(fmt::format("script line {}: {} (in: {})",
                                                                 number, error->what, line))};
        }
        script.actions.push_back(std::move(action));
    }
    return {std::move(script), {}};
}

std::string EscapeControlBytes(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would compare below 0x20; the
        // cast keeps UTF-8 text unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            // A newline becomes \x0a, which keeps a message on one line. Backslashes are not
            // escaped, so the result cannot be turned back into the input for certain.
            escaped += fmt::format("\\x{:02x}", byte);
        } else {
            escaped += c;
        }
    }
    return escaped;
}

ParsedScript ParseScript(const std::filesystem::path& path) {
    const std::string name = EscapeControlBytes(path.string());
    std::error_code error;
    // Looked at before opening: opening a FIFO would wait for a writer, and a device such as
    // /dev/zero never ends.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status)) {
        return {std::nullopt, fmt::format("script \"{}\" cannot be opened: it is a folder", name)};
    }
    // When status itself failed, the open below is left to report the reason.
    if (!error && !std::filesystem::is_regular_file(status)) {
        return {std::nullopt,
                fmt::format("script \"{}\" cannot be opened: it is not a regular file", name)};
    }
    // On failure file_size returns the largest value of its type, which would look too large; the
    // second test of error, made after the call, rules that out.
    if (!error && std::filesystem::file_size(path, error) > kMaximumScriptBytes && !error) {
        return {std::nullopt, fmt::format("script \"{}\" cannot be read: it is larger than {} "
                                          "bytes",
                                          name, kMaximumScriptBytes)};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {std::nullopt,
                fmt::format("script \"{}\" cannot be opened: {}", name, std::strerror(errno))};
    }
    // One byte more than the limit, so a file that grew after the size check still shows itself as
    // too large instead of being cut off.
    std::string contents(kMaximumScriptBytes + 1, '\0');
    file.read(contents.data(), static_cast<std::streamsize>(contents.size()));
    // A file shorter than the buffer sets the end and fail bits, which is the usual case; only the
    // bad bit means a read error.
    if (file.bad()) {
        return {std::nullopt, fmt::format("script \"{}\" cannot be read", name)};
    }
    contents.resize(static_cast<std::size_t>(file.gcount()));
    if (contents.size() > kMaximumScriptBytes) {
        return {std::nullopt, fmt::format("script \"{}\" cannot be read: it is larger than {} "
                                          "bytes",
                                          name, kMaximumScriptBytes)};
    }
    return ParseScriptText(contents);
}

}  // namespace script

#pragma once

#include <cstdint>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace script {

// A scene object named by the names on its way down the hierarchy: "GameScreen/SafeArea/Fight" is
// an object "Fight" whose parent is "SafeArea", whose parent is "GameScreen". See FindObject
// (object_path.h) for the look-up.
struct ObjectPath {
    std::vector<std::string> names;
    // As written in the script, for messages.
    std::string text;
};

enum class ActionKind {
    Wait,
    Tap,
    Drag,
    BackKey,
    Expect,
    ExpectText,
    Screenshot,
    WindowScreenshot,
    Quit
};

// One line of a script.
struct Action {
    ActionKind kind = ActionKind::Quit;
    // Where it stands in the script (from 1) and its text without surrounding blanks.
    int line = 0;
    std::string text;
    // Wait: game seconds to let pass.
    double seconds = 0.0;
    // Tap, Expect: the object; Drag: from `target` to `dropTarget`.
    ObjectPath target;
    ObjectPath dropTarget;
    // Expect: whether the object must be active in the hierarchy.
    bool expectActive = true;
    // ExpectText: what the object's text must show.
    std::string expectedText;
    // Screenshot (the game's frame), WindowScreenshot (the whole window): the PNG to write.
    std::filesystem::path file;
};

struct Script {
    std::vector<Action> actions;
};

// A parsed script, or the one message saying why there is none.
struct ParsedScript {
    std::optional<Script> script;
    std::string error;
};

// The largest script file read; a larger one is taken for a mistake (a script is a few hundred
// lines).
inline constexpr std::uintmax_t kMaximumScriptBytes = 1024 * 1024;

// `text` with each control byte (below 0x20, and 0x7f) written as \xNN, for messages that quote a
// script's lines.
std::string EscapeControlBytes(std::string_view text);

// The longest wait a script may ask for; a longer one is taken for a mistake.
inline constexpr double kMaximumWaitSeconds = 3600.0;

// Reads a whole script. The format (one action a line, blank lines and "#" comments ignored):
//   wait SECONDS            tap PATH              drag PATH PATH
//   key back                expect PATH active|inactive
//   expect-text PATH TEXT
//   screenshot FILE         screenshot-window FILE    quit
// An argument holding blanks is written in double quotes. The first faulty line ends parsing with
// "script line N: <what is wrong> (in: <line>)".
ParsedScript ParseScriptText(std::string_view text);
// The same for a file; a file that cannot be read gives a message naming it.
ParsedScript ParseScript(const std::filesystem::path& path);

}  // namespace script

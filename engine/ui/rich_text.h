#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace engine::ui {

// A stretch of text drawn with one style.
struct TextRun {
    std::string text;
    bool bold = false;
    // Unset: the text's own colour.
    std::optional<Color> color;
    int fontSize = 0;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Splits rich text into runs. Tags: <b>...</b>, <color=#rrggbb>, <color=#rrggbbaa> or a colour
// name (white, black, red, green, blue, yellow, cyan, magenta, grey, orange) ...</color>, and
// <size=N>...</size>. Tags nest; a tag left open lasts to the end. Anything that is not a
// well-formed tag, and a closing tag that closes nothing, is kept as literal text. Adjacent text
// of one style is one run; empty runs are dropped.
std::vector<TextRun> ParseRichText(std::string_view text, int baseFontSize);

}  // namespace engine::ui

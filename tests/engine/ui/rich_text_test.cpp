/*
 * Checks that ParseRichText splits marked-up text into runs of equal style, each with its text,
 * boldness, optional colour and size. A table pairs inputs with their expected runs, parsed with a
 * base size of 20.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"

namespace {

using engine::Color;
using engine::ui::ParseRichText;
using engine::ui::TextRun;

TEST(RichTextTest, TagsBecomeRuns) {
    const Color lime(0xb5 / 255.0f, 0xf7 / 255.0f, 0x19 / 255.0f, 1.0f);
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Unknown or malformed tags, and closing tags with nothing open, stay in the text as written.
    // A tag left open lasts to the end, and a pair around nothing gives no run. Closing an outer
    // tag also ends the tags opened inside it, so "c" in the last case has lost the blue as well
    // as the bold.
    const Case cases[] = {
        {"plain", {{"plain", false, std::nullopt, 20}}},
        {"", {}},
        {"<b>bold</b> rest",
         {{"bold", true, std::nullopt, 20}, {" rest", false, std::nullopt, 20}}},
        {"<b><color=#b5f719>[HandleEnd]</color></b> cellFrom 3",
         {{"[HandleEnd]", true, lime, 20}, {" cellFrom 3", false, std::nullopt, 20}}},
        {"<size=36>7</size>", {{"7", false, std::nullopt, 36}}},
        {"<color=red>r<size=10>s</size></color>",
         {{"r", false, Color(1, 0, 0), 20}, {"s", false, Color(1, 0, 0), 10}}},
        {"<color=#ff000080>half</color>", {{"half", false, Color(1, 0, 0, 128 / 255.0f), 20}}},
        {"<b>left open", {{"left open", true, std::nullopt, 20}}},
        {"a</b>c", {{"a</b>c", false, std::nullopt, 20}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", false, std::nullopt, 20}}},
        {"<color=#zzzzzz>x</color>", {{"<color=#zzzzzz>x</color>", false, std::nullopt, 20}}},
        {"<size=-3>x", {{"<size=-3>x", false, std::nullopt, 20}}},
        {"<i>x</i>", {{"<i>x</i>", false, std::nullopt, 20}}},
        {"<b></b>x<b></b>", {{"x", false, std::nullopt, 20}}},
        {"<b>a<color=blue>b</b>c",
         {{"a", true, std::nullopt, 20},
          {"b", true, Color(0, 0, 1), 20},
          {"c", false, std::nullopt, 20}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseRichText(c.text, 20), c.runs) << c.text;
    }
}

}  // namespace

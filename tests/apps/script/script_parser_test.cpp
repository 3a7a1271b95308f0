/*
 * Checks how script text and script files become a list of actions, or an error and no script.
 * Tests of the grammar pass text straight to ParseScriptText; ScriptFileTest writes real files
 * into a folder of its own and goes through ParseScript, which adds the errors of opening and
 * reading. Tests that look inside a script first assert that there is one, since reading an empty
 * optional is undefined.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>

#include "apps/script/script.h"

namespace {

using script::ActionKind;
using script::ParsedScript;
using script::ParseScript;
using script::ParseScriptText;
using ::testing::ElementsAre;

TEST(ScriptParserTest, ReadsEveryActionAndSkipsBlankAndCommentLines) {
    // The text also covers outer spaces, a tab before a comment, a carriage return before the
    // newline, a quoted path with a space, and a last line without a newline.
    const ParsedScript parsed = ParseScriptText(
        "# a comment\n"
        "wait 1.5\n"
        "\n"
        "   tap GameScreen/Fight  \r\n"
        "\t# an indented comment\n"
        "drag Grid/Cell0 \"Grid/Cell 1\"\n"
        "key back\n"
        "expect MGui/StaticCanvas active\n"
        "expect Panel inactive\n"
        "screenshot shots/first.png\n"
        "quit");
    ASSERT_TRUE(parsed.script.has_value()) << parsed.error;
    const auto& actions = parsed.script->actions;
    ASSERT_EQ(actions.size(), 8u);

    std::vector<int> lines;
    for (const auto& action : actions) {
        lines.push_back(action.line);
    }
    EXPECT_THAT(lines, ElementsAre(2, 4, 6, 7, 8, 9, 10, 11));

    EXPECT_EQ(actions[0].kind, ActionKind::Wait);
    EXPECT_DOUBLE_EQ(actions[0].seconds, 1.5);
    EXPECT_EQ(actions[1].kind, ActionKind::Tap);
    EXPECT_THAT(actions[1].target.names, ElementsAre("GameScreen", "Fight"));
    // The kept text is the line without its outer spaces and carriage return.
    EXPECT_EQ(actions[1].text, "tap GameScreen/Fight");
    EXPECT_EQ(actions[2].kind, ActionKind::Drag);
    EXPECT_THAT(actions[2].target.names, ElementsAre("Grid", "Cell0"));
    EXPECT_THAT(actions[2].dropTarget.names, ElementsAre("Grid", "Cell 1"));
    EXPECT_EQ(actions[2].dropTarget.text, "Grid/Cell 1");
    EXPECT_EQ(actions[3].kind, ActionKind::BackKey);
    EXPECT_EQ(actions[4].kind, ActionKind::Expect);
    EXPECT_TRUE(actions[4].expectActive);
    EXPECT_THAT(actions[4].target.names, ElementsAre("MGui", "StaticCanvas"));
    EXPECT_FALSE(actions[5].expectActive);
    EXPECT_EQ(actions[6].kind, ActionKind::Screenshot);
    EXPECT_EQ(actions[6].file, std::filesystem::path("shots/first.png"));
    EXPECT_EQ(actions[7].kind, ActionKind::Quit);
}

TEST(ScriptParserTest, AnEmptyScriptHasNoActions) {
    const ParsedScript parsed = ParseScriptText("\n# nothing to do\n\n");
    ASSERT_TRUE(parsed.script.has_value());
    EXPECT_TRUE(parsed.script->actions.empty());
}

TEST(ScriptParserTest, AFaultyLineRefusesTheWholeScriptNamingTheLine) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Action names are matched with their case. A wait must pass two tests: the whole word has to
    // read as a decimal number, which 1.5s, 0x10 and the overflowing 1e999 do not, and the value
    // has to lie from 0 to 3600, which nan, inf, -1 and 1e300 fail although they read as numbers.
    // A path may not contain an empty name, so a doubled slash or one at either end is refused.
    const Case cases[] = {
        {"tapp A", "unknown action \"tapp\""},
        {"Tap A", "unknown action \"Tap\""},
        {"tap", "\"tap\" takes 1 argument (tap PATH), not 0"},
        {"tap A B", "\"tap\" takes 1 argument (tap PATH), not 2"},
        {"drag A", "\"drag\" takes 2 arguments (drag PATH PATH), not 1"},
        {"quit now", "\"quit\" takes 0 arguments (quit), not 1"},
        {"wait", "\"wait\" takes 1 argument (wait SECONDS), not 0"},
        {"wait abc", "\"abc\" is not a number of seconds"},
        {"wait 1.5s", "\"1.5s\" is not a number of seconds"},
        {"wait 0x10", "\"0x10\" is not a number of seconds"},
        {"wait nan", "wait takes seconds from 0 to 3600, not nan"},
        {"wait inf", "wait takes seconds from 0 to 3600, not inf"},
        {"wait -1", "wait takes seconds from 0 to 3600, not -1"},
        {"wait 1e300", "wait takes seconds from 0 to 3600, not 1e300"},
        {"wait 1e999", "\"1e999\" is not a number of seconds"},
        {"key home", "unknown key \"home\"; the key is \"back\""},
        {"expect A visible", "\"visible\" is neither \"active\" nor \"inactive\""},
        {"expect A", "\"expect\" takes 2 arguments (expect PATH active|inactive), not 1"},
        {"tap \"A B", "a quote is not closed"},
        {"tap \"A\"B", "a closing quote must end its argument"},
        {"tap A//B", "\"A//B\" is not a path: a name is empty"},
        {"tap /A", "\"/A\" is not a path: a name is empty"},
        {"tap A/", "\"A/\" is not a path: a name is empty"},
        {"tap \"\"", "\"\" is not a path: a name is empty"},
        {"screenshot \"\"", "the file name is empty"},
        {"expect-text A", "\"expect-text\" takes 2 arguments (expect-text PATH TEXT), not 1"},
    };
    for (const Case& c : cases) {
        // The faulty line comes after good ones, and a good one follows it: nothing is kept.
        const std::string text = std::string("wait 1\n# note\n") + c.line + "\nquit\n";
        const ParsedScript parsed = ParseScriptText(text);
        EXPECT_FALSE(parsed.script.has_value()) << c.line;
        // The number counts lines of the text, here 3 because a wait and a comment come first, and
        // the faulty line is quoted at the end.
        EXPECT_EQ(parsed.error,
                  std::string("script line 3: ") + c.message + " (in: " + c.line + ")")
            << c.line;
    }
}

TEST(ScriptParserTest, AcceptsWaitsAtTheLimits) {
    // Both ends of the range are inside it, and a number may have an exponent or begin with its
    // point.
    for (const char* seconds : {"0", "0.0", "3600", "1e-3", ".5"}) {
        const ParsedScript parsed = ParseScriptText(std::string("wait ") + seconds);
        EXPECT_TRUE(parsed.script.has_value()) << seconds << ": " << parsed.error;
    }
}

class ScriptFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of one run out of each other's folders,
        // which matters because TearDown deletes the whole folder.
        folder_ =
            std::filesystem::temp_directory_path() /
            ("script-parser-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path folder_;
};

TEST_F(ScriptFileTest, AFileReadsAsItsText) {
    const auto path = folder_ / "smoke.txt";
    // The stream is a temporary that closes at the end of this statement, so the text is written
    // out before ParseScript opens the file.
    std::ofstream(path) << "wait 0.5\nexpect A/B inactive\nquit\n";
    const ParsedScript parsed = ParseScript(path);
    ASSERT_TRUE(parsed.script.has_value()) << parsed.error;
    ASSERT_EQ(parsed.script->actions.size(), 3u);
    EXPECT_EQ(parsed.script->actions[1].text, "expect A/B inactive");
}

TEST_F(ScriptFileTest, AFileThatCannotBeReadIsNamedInTheError) {
    for (const auto& path : {folder_ / "missing.txt", folder_}) {
        const ParsedScript parsed = ParseScript(path);
        EXPECT_FALSE(parsed.script.has_value()) << path;
        EXPECT_THAT(parsed.error,
                    ::testing::HasSubstr("script \"" + path.string() + "\" cannot be"));
    }
}

// Before the fix /dev/zero ended in bad_alloc and a FIFO waited for ever for a writer.
TEST_F(ScriptFileTest, AFileThatIsNotARegularFileOrTooLargeIsRefusedWithOneMessage) {
    // Opening a FIFO for reading normally blocks until a writer comes, and this one never gets a
    // writer, so the parser has to refuse it without waiting.
    const auto fifo = folder_ / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto large = folder_ / "large.txt";
    {
        // The inner block closes and flushes the file before it is parsed.
        std::ofstream out(large);
        // Lines of 7 bytes are written until the limit is passed: for 1048576 that makes 149797
        // lines, or 1048579 bytes. Each line is a valid action, so the size is what gets the file
        // refused.
        for (std::uintmax_t written = 0; written <= script::kMaximumScriptBytes; written += 7) {
            out << "wait 0\n";
        }
    }
    struct Case {
        std::filesystem::path path;
        const char* reason;
    };
    const Case cases[] = {
        {"/dev/zero", "it is not a regular file"},
        {fifo, "it is not a regular file"},
        {large, "it is larger than 1048576 bytes"},
    };
    for (const Case& c : cases) {
        const ParsedScript parsed = ParseScript(c.path);
        EXPECT_FALSE(parsed.script.has_value()) << c.path;
        EXPECT_THAT(parsed.error, ::testing::HasSubstr(c.reason)) << c.path;
    }
}

TEST(ScriptParserTest, ControlBytesOfAFaultyLineAreEscapedInTheMessage) {
    // Raw control bytes in a message could act on the terminal that shows it, so the three in this
    // line must come out as the visible text \x1b, \x07 and \x7f.
    const ParsedScript parsed = ParseScriptText("tap\x1b[2J \x07\x7f\n");
    ASSERT_FALSE(parsed.script.has_value());
    EXPECT_EQ(parsed.error.find('\x1b'), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\x07'), std::string::npos);
    EXPECT_THAT(parsed.error, ::testing::HasSubstr("tap\\x1b[2J \\x07\\x7f"));
}

}  // namespace

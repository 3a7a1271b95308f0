/*
 * Turns a tagged string into styled runs in one left-to-right pass. Run copies characters into a
 * pending buffer and hands whatever stands between '<' and '>' to ApplyTag, which either changes
 * the current style or rejects the tag so that it stays as text. Every style change flushes the
 * buffer first, so the characters of a run all carry the style in force when they were read. A
 * stack of earlier styles lets a closing tag restore what held before its opening tag.
 */
#include "engine/ui/rich_text.h"

#include <charconv>
#include <cstdint>

namespace engine::ui {

namespace {

enum class TagKind { Bold, Color, Size };

struct Style {
    bool bold = false;
    std::optional<Color> color;
    int fontSize = 0;
};

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNamed[] = {
        {"white", {1, 1, 1}},       {"black", {0, 0, 0}},   {"red", {1, 0, 0}},
        {"green", {0, 0.5f, 0}},    {"blue", {0, 0, 1}},    {"yellow", {1, 0.92f, 0.016f}},
        {"cyan", {0, 1, 1}},        {"magenta", {1, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f}},
        {"orange", {1, 0.647f, 0}},
    };
    for (const Named& named : kNamed) {
        if (value == named.name) {
            return named.color;
        }
    }
    // Seven characters fit #rrggbb and nine #rrggbbaa. The check also keeps value[0] and value[i +
    // 1] below in range.
    if (value.size() != 7 && value.size() != 9) {
        return std::nullopt;
    }
    if (value[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 1 for the six-digit form: #ff8000 gives 1, 128/255, 0 and alpha 1.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        const auto high = HexDigit(value[i]);
        const auto low = HexDigit(value[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        channels[channel] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

std::optional<int> ParseSize(std::string_view value) {
    int size = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
    // from_chars stops at the first character it can't use, so "12px" yields 12 with end short of
    // the value's end and is refused. An empty value sets the error.
    if (error != std::errc() || end != value.data() + value.size() || size <= 0 || size > 1000) {
        return std::nullopt;
    }
    return size;
}

class Parser {
public:
    explicit Parser(int baseFontSize) { style_.fontSize = baseFontSize; }

    std::vector<TextRun> Run(std::string_view text) {
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] == '<') {
                const std::size_t close = text.find('>', i + 1);
                if (close != std::string_view::npos &&
                    ApplyTag(text.substr(i + 1, close - i - 1))) {
                    i = close + 1;
                    continue;
                }
            }
            // After a rejected tag only its '<' is kept and scanning goes on at the next
            // character. In "<<b>x" the first '<' fails as the tag "<b", then the second one opens
            // bold.
            pending_.push_back(text[i]);
            ++i;
        }
        Flush();
        return std::move(runs_);
    }

private:
    struct Open {
        TagKind kind;
        Style before;
    };

    bool ApplyTag(std::string_view tag) {
        if (!tag.empty() && tag[0] == '/') {
            return Close(tag.substr(1));
        }
        // The change is made on a copy, so a bad value returns false with the style and the stack
        // untouched.
        Style next = style_;
        TagKind kind;
        if (tag == "b") {
            kind = TagKind::Bold;
            next.bold = true;
        } else if (tag.starts_with("color=")) {
            const auto color = ParseColor(tag.substr(6));
            if (!color) {
                return false;
            }
            kind = TagKind::Color;
            next.color = color;
        } else if (tag.starts_with("size=")) {
            const auto size = ParseSize(tag.substr(5));
            if (!size) {
                return false;
            }
            kind = TagKind::Size;
            next.fontSize = *size;
        } else {
            return false;
        }
        // The pending text was read under the old style and must become a run before the style
        // changes.
        Flush();
        open_.push_back({kind, style_});
        style_ = next;
        return true;
    }

    bool Close(std::string_view name) {
        TagKind kind;
        if (name == "b") {
            kind = TagKind::Bold;
        } else if (name == "color") {
            kind = TagKind::Color;
        } else if (name == "size") {
            kind = TagKind::Size;
        } else {
            return false;
        }
        // The innermost open tag of that kind closes; tags opened inside it close with it.
        for (std::size_t i = open_.size(); i-- > 0;) {
            if (open_[i].kind == kind) {
                Flush();
                // The snapshot also undoes the inner tags: in "<b><size=20>x</b>y" the y is back
                // at the base size, and a later </size> finds nothing to close.
                style_ = open_[i].before;
                open_.resize(i);
                return true;
            }
        }
        return false;
    }

    void Flush() {
        if (pending_.empty()) {
            return;
        }
        // Tags that change nothing in the end don't split the text: "a<b></b>c" gives the single
        // run "ac".
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            if (last.bold == style_.bold && last.color == style_.color &&
                last.fontSize == style_.fontSize) {
                last.text += pending_;
                pending_.clear();
                return;
            }
        }
        runs_.push_back({std::move(pending_), style_.bold, style_.color, style_.fontSize});
        // A moved-from string has an unspecified value, so it is cleared before reuse.
        pending_.clear();
    }

    Style style_;
    std::vector<Open> open_;
    std::string pending_;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, int baseFontSize) {
    return Parser(baseFontSize).Run(text);
}

}  // namespace engine::ui

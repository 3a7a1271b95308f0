#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/rich_text.h"

namespace engine::ui {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// A text in its rectangle. With rich text on, its tags are parsed into runs (see rich_text.h)
// when the runs are first read after a change; the renderer draws the runs.
class Text : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    // Positive sizes only; others are refused with an error line.
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    bool RichText() const { return richText_; }
    void SetRichText(bool rich);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    // The resource path of the font material (outline, tint); empty for the plain font.
    const std::string& FontMaterial() const { return fontMaterial_; }
    void SetFontMaterial(std::string material) { fontMaterial_ = std::move(material); }
    bool IsText() const override { return true; }

    // The text as runs: the parsed tags with rich text on, else one run of the plain text.
    const std::vector<TextRun>& Runs() const;

private:
    std::string text_;
    int fontSize_ = 14;
    bool richText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    std::string fontMaterial_;
    mutable std::vector<TextRun> runs_;
    mutable bool runsStale_ = true;
};

}  // namespace engine::ui

/*
 * Holds a text with its styling and builds its runs lazily. The setters mark the cached runs stale
 * only when a value really changes, so several changes between two reads cost one rebuild.
 */
#include "engine/ui/text.h"

#include <fmt/format.h>

#include "engine/core/runtime.h"

namespace engine::ui {

void Text::SetText(std::string text) {
    if (text != text_) {
        text_ = std::move(text);
        runsStale_ = true;
    }
}

void Text::SetFontSize(int size) {
    if (size <= 0) {
        OwningRuntime().Log().Error(
            fmt::format("Text: refused font size {0} on \"{1}\"", size, Name()));
        return;
    }
    if (size != fontSize_) {
        fontSize_ = size;
        runsStale_ = true;
    }
}

void Text::SetRichText(bool rich) {
    if (rich != richText_) {
        richText_ = rich;
        runsStale_ = true;
    }
}

// Const, yet it may refill the mutable cache; the contents behind a returned reference change at
// the next rebuild.
const std::vector<TextRun>& Text::Runs() const {
    if (runsStale_) {
        if (richText_) {
            runs_ = ParseRichText(text_, fontSize_);
        } else {
            runs_.clear();
            if (!text_.empty()) {
                runs_.push_back({text_, false, std::nullopt, fontSize_});
            }
        }
        runsStale_ = false;
    }
    return runs_;
}

}  // namespace engine::ui

#pragma once

#include <string>
#include <utility>

#include "engine/core/color.h"

// One look of the end screen (the win or the loss look), set in the screen's template. A new
// record holds nothing: a clear colour, no sprites, no texts.
class EndScreenData {
public:
    EndScreenData() = default;
    EndScreenData(engine::Color backgroundColor, std::string titleBackgroundSprite,
                  std::string titleBackgroundText, std::string continueButtonSprite,
                  std::string continueButtonText)
        : _backgroundColor(backgroundColor),
          _titleBackgroundSprite(std::move(titleBackgroundSprite)),
          _titleBackgroundText(std::move(titleBackgroundText)),
          _continueButtonSprite(std::move(continueButtonSprite)),
          _continueButtonText(std::move(continueButtonText)) {}

    engine::Color BackgroundColor() const { return _backgroundColor; }
    const std::string& TitleBackgroundSprite() const { return _titleBackgroundSprite; }
    const std::string& TitleBackgroundText() const { return _titleBackgroundText; }
    const std::string& ContinueButtonSprite() const { return _continueButtonSprite; }
    const std::string& ContinueButtonText() const { return _continueButtonText; }

private:
    engine::Color _backgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
    std::string _titleBackgroundSprite;
    std::string _titleBackgroundText;
    std::string _continueButtonSprite;
    std::string _continueButtonText;
};

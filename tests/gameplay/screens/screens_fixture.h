#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "gui/display_mode.h"
#include "tests/gameplay/feedback_world.h"
#include "tests/gameplay/screens/game_screen_fixture.h"

namespace gameplay_test {

// The game screen's world with every screen template of the content in "GuiPool", the sound
// manager over the recording backends (the grid world's vibration manager requests the
// recording haptics), and helpers that reach a shown screen's parts by their paths.
class ScreensFixture : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        feedback.emplace(Rt(), /*withData=*/false, /*withVibrations=*/false);
        Step();
        feedback->Forget();
    }

    Vessmark::Gui::MGui& Gui() { return *gridWorld->guiRoot.gui; }
    MData& Data() { return *gridWorld->data; }

    template <class Screen>
    Screen& ShowScreen(Vessmark::Gui::DisplayMode mode = Vessmark::Gui::DisplayMode::Screen) {
        Screen* shown = Gui().Show<Screen>(mode);
        if (shown == nullptr) {
            throw std::runtime_error("the screen was not shown");
        }
        RunFrames(3);
        return *shown;
    }

    // The object at `path` below `from` ("Reward/Amount").
    static engine::SceneObject& Below(engine::SceneObject& from, std::string_view path) {
        engine::SceneObject* at = &from;
        while (!path.empty()) {
            const std::size_t slash = path.find('/');
            const std::string_view name = path.substr(0, slash);
            engine::SceneObject* next = nullptr;
            for (engine::SceneObject* child : at->Children()) {
                if (child->Name() == name) {
                    next = child;
                    break;
                }
            }
            if (next == nullptr) {
                throw std::runtime_error("no object at " + std::string(name));
            }
            at = next;
            path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        }
        return *at;
    }
    template <class Screen>
    static engine::SceneObject& Part(Screen& screen, std::string_view path) {
        return Below(screen.Owner(), path);
    }
    template <class Screen>
    static std::string TextIn(Screen& screen, std::string_view path) {
        return Part(screen, path).template GetComponent<engine::ui::Text>()->GetText();
    }
    template <class Screen>
    void TapIn(Screen& screen, std::string_view path) {
        const auto corners = engine::ui::AsRect(&Part(screen, path).GetTransform())->WorldCorners();
        Tap(engine::ui::WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    }

    std::optional<FeedbackWorld> feedback;
};

}  // namespace gameplay_test

#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace content {

// The screens' templates besides the game screen, each making `root` (stretched over the root
// canvas, pivoted at its lower-left corner like the game screen) the named screen. The paths
// below are the children a player or a script reaches.

// "GameEndScreen": Background, Title (its text "Title/Text"), Reward ("Reward/Coin",
// "Reward/Amount"), Fx (after a win) and the button "Continue" ("Continue/Text").
void BuildGameEndScreen(engine::Resources& resources, engine::SceneObject& root);

// "TopPanel", along the top edge of its safe-area child "SafeArea": Bar, Level, Money
// ("Money/Coin", "Money/Amount"), Progress, Restart, and the settings area Settings:
// "Settings/Button" opens "Settings/Popup" (inactive in the template) with "Sound", "Vibration" and
// "RateUs".
void BuildTopPanel(engine::Resources& resources, engine::SceneObject& root);

// "LobbyScreen": "Play" and the markers "Levels/Level 0" to "Levels/Level 4", each with the
// state objects Passed, Current and Ahead and a "Number" text.
void BuildLobbyScreen(engine::Resources& resources, engine::SceneObject& root);

// "RateUsScreen": a dialog Panel with the buttons "Rate" and "Back".
void BuildRateUsScreen(engine::Resources& resources, engine::SceneObject& root);

// "ScreenMessage", the toast panel: the list "Messages" (the lines, newest last), the inactive
// line template "MessageLine" (its text "MessageLine/Text") and the connection indicator
// "Connection" ("Connection/Label", "Connection/Icon" with "Radio" and "Wave1" to "Wave3").
void BuildScreenMessage(engine::Resources& resources, engine::SceneObject& root);

}  // namespace content

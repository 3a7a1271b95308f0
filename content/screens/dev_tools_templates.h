#pragma once

namespace engine {
class Resources;
class SceneObject;
}  // namespace engine

namespace content {

// The developer panel: a column of buttons (Close, PreviousLevel, NextLevel, AddMoney, Reset,
// Quality with the level's name in QualityText) over a dark card.
void BuildDevPanel(engine::Resources& resources, engine::SceneObject& root);
// The cheats screen: one small "DEV" button at the lower-left corner that opens the panel.
void BuildCheatsScreen(engine::Resources& resources, engine::SceneObject& root);

}  // namespace content

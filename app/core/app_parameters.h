#pragma once

#include "engine/core/behaviour.h"

// Publishes the scene's choice of when levels load. True: the level is loaded while the
// previous screen is still up (at start-up by AppCore, between rounds by MGame::OpenLobby), so
// that MGame::LaunchRound only shows the game screen. False: LaunchRound closes the screens,
// fades and loads the level itself.
class AppParameters final : public engine::Behaviour {
public:
    // Scene value, copied to LoadLevelInMenu() when the object is created.
    bool _loadLevelInMenu = false;

    // The current Runtime's value; false until an AppParameters object is created.
    static bool LoadLevelInMenu();

protected:
    void OnObjectCreated() override;
};

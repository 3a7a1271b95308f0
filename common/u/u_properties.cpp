/*
 * Looks up layer numbers by name and builds save paths from the persistent data folder. Nothing is
 * stored: each call asks the current runtime again, so a result follows the runtime in force.
 */
#include "common/misc/current_runtime.h"
#include "common/u/u.h"
#include "engine/core/runtime.h"

int U::CashedProperties::EnemiesLayer() {
    return common::CurrentRuntime().LayerNames().NameToLayer("enemies");
}

int U::CashedProperties::BulletWallLayer() {
    return common::CurrentRuntime().LayerNames().NameToLayer("bulletWall");
}

int U::CashedProperties::CellsLayer() {
    return common::CurrentRuntime().LayerNames().NameToLayer("cell");
}

std::string U::CashedProperties::FilePath() {
    return common::CurrentRuntime().App().PersistentDataPath().string() + "/save.dat";
}

std::string U::CashedProperties::TaskFilePath() {
    // Ends in a slash and names no file, so the caller can append one directly.
    return common::CurrentRuntime().App().PersistentDataPath().string() + "/";
}

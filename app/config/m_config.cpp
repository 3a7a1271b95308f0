/*
 * Checks the two required assets when the manager initialises. Both tests run before the abort, so
 * one start-up logs each missing asset; the other references may be null without an error line.
 */
#include "app/config/m_config.h"

#include "engine/core/log.h"

engine::Task<> MConfig::ManagerInitialization() {
    engine::Logger& log = OwningRuntime().Log();
    bool hasErrors = false;
    if (!_coreConfig) {
        log.Error("CoreConfig is not stated");
        hasErrors = true;
    }
    if (!_levelsConfig) {
        log.Error("LevelsConfig is not stated");
        hasErrors = true;
    }
    if (hasErrors) {
        log.Error("Couldn't initialize due to errors");
        AbortRegistration();
    }
    return engine::CompletedTask();
}

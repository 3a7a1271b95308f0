/*
 * Gives the data manager templates their plain functions: one wraps a runtime's preference store
 * for typed access, the other logs the key of an unreadable object value.
 */
#include "common/data/data_manager.h"

#include <string>

#include "common/data/data_manager_json.h"
#include "engine/core/log.h"
#include "engine/prefs/preferences.h"

namespace Vessmark::Common {

PreferenceValues PreferencesOf(engine::Runtime& runtime) {
    return PreferenceValues(engine::Preferences(runtime));
}

void ReportUnreadableSerialized(engine::Runtime& runtime, std::string_view key) {
    runtime.Log().Error("[DataManager]: couldn't get correct data for serializable from key \"" +
                        std::string(key) + "\"");
}

}  // namespace Vessmark::Common

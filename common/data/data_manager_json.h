#pragma once

// The object values of DataManager<T>, kept apart because they bring the JSON library; include
// this only where a manager stores objects.

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "common/data/data_manager.h"

namespace Vessmark::Common {

// Logs the error line of an object value that could not be read from `key`.
void ReportUnreadableSerialized(engine::Runtime& runtime, std::string_view key);

template <class T>
template <class TValue>
std::optional<TValue> DataManager<T>::GetSerializedFromPrefs(
    std::string_view key, std::optional<TValue> noKeyResult) const {
    const std::optional<std::string> text = Prefs().GetText(key);
    if (!text) {
        return noKeyResult;
    }
    try {
        const nlohmann::json parsed = nlohmann::json::parse(*text);
        if (!parsed.is_null()) {
            return parsed.template get<TValue>();
        }
    } catch (const std::exception&) {
        // Reported below, as an empty or null text is.
    }
    ReportUnreadableSerialized(this->OwningRuntime(), key);
    return noKeyResult;
}

template <class T>
template <class TValue>
void DataManager<T>::SetSerializableToPrefs(std::string_view key, const TValue& value) {
    Prefs().SetString(key, nlohmann::json(value).dump());
}

}  // namespace Vessmark::Common

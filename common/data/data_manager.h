#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/data/date_time.h"
#include "common/data/preference_values.h"
#include "common/managers/manager.h"
#include "engine/rx/observable_value.h"

namespace Vessmark::Common {

// The preference store of `runtime`, read and written in the data managers' stored forms.
PreferenceValues PreferencesOf(engine::Runtime& runtime);

// The base of a manager whose state lives in the preference store. Besides typed reads and
// writes of single keys it binds observable values to keys: the stored value (or the default)
// is read into the value once, written back at once, and every later change is written, until
// the manager is disabled. The store commits a frame's writes together (see
// engine::PreferenceStore); a binding that asks to save folds the log into the file as well.
template <class T>
class DataManager : public Manager<T> {
public:
    // Deletes every key of the store, not only this manager's. Bound values keep their values
    // and write their keys again at their next change.
    void ResetData() { Prefs().DeleteAll(); }
    void SaveData() { Prefs().Save(); }

protected:
    int GetIntFromPrefs(std::string_view key, int noKeyValue = 0) const {
        return Prefs().GetInt(key, noKeyValue);
    }
    float GetFloatFromPrefs(std::string_view key, float noKeyValue = 0.0f) const {
        return Prefs().GetFloat(key, noKeyValue);
    }
    bool GetBoolFromPrefs(std::string_view key, bool noKeyValue = false) const {
        return Prefs().GetBool(key, noKeyValue);
    }
    std::string GetStringFromPrefs(std::string_view key, std::string_view noKeyResult = "") const {
        return Prefs().GetString(key, noKeyResult);
    }
    DateTime GetDateTimeFromPrefs(std::string_view key, DateTime noKeyValue) const {
        return Prefs().GetDateTime(key, noKeyValue);
    }
    // Defined in common/data/data_manager_json.h, which brings the JSON library.
    template <class TValue>
    std::optional<TValue> GetSerializedFromPrefs(std::string_view key,
                                                 std::optional<TValue> noKeyResult = {}) const;

    void SetIntToPrefs(std::string_view key, int value) { Prefs().SetInt(key, value); }
    void SetFloatToPrefs(std::string_view key, float value) { Prefs().SetFloat(key, value); }
    void SetBoolToPrefs(std::string_view key, bool value) { Prefs().SetBool(key, value); }
    void SetStringToPrefs(std::string_view key, std::string_view value) {
        Prefs().SetString(key, value);
    }
    void SetDateTimeToPrefs(std::string_view key, DateTime value) {
        Prefs().SetDateTime(key, value);
    }
    template <class TValue>
    void SetSerializableToPrefs(std::string_view key, const TValue& value);

    // Each Bind...RP gives true when the key holds a value that cannot be read as the type: it is
    // reported, the value gets the default, and the key keeps what it holds until the value
    // changes, so nothing unreadable is silently replaced by the default.
    bool BindIntRP(engine::rx::ObservableValue<int>& value, std::string key, int noKeyValue = 0,
                   bool saveOnChange = false) {
        return Bind(value, std::move(key), noKeyValue, saveOnChange, &PreferenceValues::FindInt,
                    &PreferenceValues::SetInt);
    }
    bool BindFloatRP(engine::rx::ObservableValue<float>& value, std::string key,
                     float noKeyValue = 0.0f, bool saveOnChange = false) {
        return Bind(value, std::move(key), noKeyValue, saveOnChange, &PreferenceValues::FindFloat,
                    &PreferenceValues::SetFloat);
    }
    bool BindBoolRP(engine::rx::ObservableValue<bool>& value, std::string key,
                    bool noKeyValue = false, bool saveOnChange = false) {
        return Bind(value, std::move(key), noKeyValue, saveOnChange, &PreferenceValues::FindBool,
                    &PreferenceValues::SetBool);
    }
    void BindStringRP(engine::rx::ObservableValue<std::string>& value, std::string key,
                      const std::string& noKeyValue = "", bool saveOnChange = false) {
        value.SetValue(Prefs().GetString(key, noKeyValue));
        Subscribe(value, std::move(key), saveOnChange, false,
                  [](PreferenceValues prefs, std::string_view k, const std::string& v) {
                      prefs.SetString(k, v);
                  });
    }
    void BindDateTimeRP(engine::rx::ObservableValue<DateTime>& value, std::string key,
                        DateTime noKeyValue, bool saveOnChange = false) {
        value.SetValue(Prefs().GetDateTime(key, noKeyValue));
        Subscribe(value, std::move(key), saveOnChange, false,
                  [](PreferenceValues prefs, std::string_view k, const DateTime& v) {
                      prefs.SetDateTime(k, v);
                  });
    }

    PreferenceValues Prefs() const { return PreferencesOf(this->OwningRuntime()); }

private:
    template <class V>
    bool Bind(engine::rx::ObservableValue<V>& value, std::string key, V noKeyValue,
              bool saveOnChange, std::optional<V> (PreferenceValues::*find)(std::string_view) const,
              void (PreferenceValues::*write)(std::string_view, V)) {
        const std::optional<V> stored = (Prefs().*find)(key);
        const bool unreadable = !stored && Prefs().HasKey(key);
        value.SetValue(stored.value_or(noKeyValue));
        Subscribe(value, std::move(key), saveOnChange, unreadable,
                  [write](PreferenceValues prefs, std::string_view k, const V& v) {
                      (prefs.*write)(k, v);
                  });
        return unreadable;
    }

    // The subscription hands the current value over at once, so the key is written right away,
    // unless `keepStored` says the key holds what could not be read.
    template <class V, class Write>
    void Subscribe(engine::rx::ObservableValue<V>& value, std::string key, bool saveOnChange,
                   bool keepStored, Write write) {
        value
            .Subscribe([this, key = std::move(key), saveOnChange, write,
                        skip = keepStored](const V& current) mutable {
                if (std::exchange(skip, false)) {
                    return;
                }
                write(Prefs(), key, current);
                if (saveOnChange) {
                    SaveData();
                }
            })
            .AddTo(this->LifetimeDisposables);
    }
};

}  // namespace Vessmark::Common

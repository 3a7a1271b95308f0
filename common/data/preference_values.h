#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/data/date_time.h"

namespace engine {
class PreferenceStore;
}

namespace Vessmark::Common {

// The stored form of each value type that the data managers keep in the preference store:
// integers and floats natively, bools as the integer 1 or 0 (any non-zero integer reads as
// true), strings natively, dates as the decimal text of their 64-bit binary form ("-1" reads
// as absent), objects as JSON text.
class PreferenceValues {
public:
    explicit PreferenceValues(engine::PreferenceStore& store) : store_(store) {}

    // The stored value, or nothing when the key is absent or holds a value that cannot be read
    // as the type (reported by the store).
    std::optional<int> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<bool> FindBool(std::string_view key) const;
    bool HasKey(std::string_view key) const;

    int GetInt(std::string_view key, int noKeyValue) const;
    float GetFloat(std::string_view key, float noKeyValue) const;
    bool GetBool(std::string_view key, bool noKeyValue) const;
    std::string GetString(std::string_view key, std::string_view noKeyResult) const;
    DateTime GetDateTime(std::string_view key, DateTime noKeyValue) const;
    // The stored text of a key, or nothing when the key is absent.
    std::optional<std::string> GetText(std::string_view key) const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    void SetString(std::string_view key, std::string_view value);
    void SetDateTime(std::string_view key, DateTime value);

    void DeleteAll();
    void Save();

private:
    engine::PreferenceStore& store_;
};

}  // namespace Vessmark::Common

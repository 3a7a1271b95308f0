/*
 * Converts typed values to and from the native forms of the preference store, which this object
 * refers to but does not own. Integers, floats and strings pass straight through; bools and dates
 * are converted here. Find calls leave absence visible, while most Get calls replace it with the
 * caller's fallback.
 */
#include "common/data/preference_values.h"

#include <charconv>
#include <cstdint>

#include "engine/prefs/preference_store.h"

namespace Vessmark::Common {

namespace {

// Cannot clash with a stored date: -1 has all 64 bits set, so its top two bits read 3, while the
// declared kinds are 0, 1 and 2.
constexpr std::string_view kAbsentDate = "-1";

}  // namespace

std::optional<int> PreferenceValues::FindInt(std::string_view key) const {
    return store_.FindInt(key);
}

std::optional<float> PreferenceValues::FindFloat(std::string_view key) const {
    return store_.FindFloat(key);
}

std::optional<bool> PreferenceValues::FindBool(std::string_view key) const {
    const std::optional<int> stored = store_.FindInt(key);
    return stored ? std::optional<bool>(*stored != 0) : std::nullopt;
}

bool PreferenceValues::HasKey(std::string_view key) const {
    return store_.HasKey(key);
}

int PreferenceValues::GetInt(std::string_view key, int noKeyValue) const {
    return store_.GetInt(key, noKeyValue);
}

float PreferenceValues::GetFloat(std::string_view key, float noKeyValue) const {
    return store_.GetFloat(key, noKeyValue);
}

bool PreferenceValues::GetBool(std::string_view key, bool noKeyValue) const {
    return store_.GetInt(key, noKeyValue ? 1 : 0) != 0;
}

std::string PreferenceValues::GetString(std::string_view key, std::string_view noKeyResult) const {
    return store_.GetString(key, noKeyResult);
}

DateTime PreferenceValues::GetDateTime(std::string_view key, DateTime noKeyValue) const {
    const std::string text = store_.GetString(key, kAbsentDate);
    if (text == kAbsentDate) {
        return noKeyValue;
    }
    std::int64_t binary = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, binary);
    // The whole text must be one 64-bit number. Empty or out-of-range text sets the error, and
    // "12ab" parses as 12 but stops before the end; each gives the fallback.
    if (error != std::errc() || last != end) {
        return noKeyValue;
    }
    return DateTime::FromBinary(binary);
}

std::optional<std::string> PreferenceValues::GetText(std::string_view key) const {
    // Keeps an empty stored string distinct from an absent key: GetSerializedFromPrefs reports the
    // first and passes over the second silently.
    if (!store_.HasKey(key)) {
        return std::nullopt;
    }
    return store_.GetString(key);
}

void PreferenceValues::SetInt(std::string_view key, int value) {
    store_.SetInt(key, value);
}

void PreferenceValues::SetFloat(std::string_view key, float value) {
    store_.SetFloat(key, value);
}

void PreferenceValues::SetBool(std::string_view key, bool value) {
    store_.SetInt(key, value ? 1 : 0);
}

void PreferenceValues::SetString(std::string_view key, std::string_view value) {
    store_.SetString(key, value);
}

void PreferenceValues::SetDateTime(std::string_view key, DateTime value) {
    // A local time is written as a negative number, since kind 2 sets the sign bit.
    store_.SetString(key, std::to_string(value.ToBinary()));
}

void PreferenceValues::DeleteAll() {
    store_.DeleteAll();
}

void PreferenceValues::Save() {
    store_.Save();
}

}  // namespace Vessmark::Common

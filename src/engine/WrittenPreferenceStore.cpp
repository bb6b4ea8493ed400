/*
 * Keeps the values in memory and uses two flags to decide when to write them. Setters and
 * deletions call MarkChanged only for a real difference, which raises both flags. EndOfFrame looks
 * at the frame's flag first, so many changes in one frame cost one write, while the unsaved flag
 * stays up until a subclass's Flush calls Written.
 */
#include "engine/WrittenPreferenceStore.h"

#include <cmath>
#include <cstring>

#include "engine/Log.h"

namespace engine {

int WrittenPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return m_values.GetInt(key, defaultValue);
}

float WrittenPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return m_values.GetFloat(key, defaultValue);
}

std::string WrittenPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return m_values.GetString(key, defaultValue);
}

bool WrittenPreferenceStore::HasKey(std::string_view key) const {
    return m_values.HasKey(key);
}

void WrittenPreferenceStore::SetInt(std::string_view key, int value) {
    // HasKey comes first because a missing key would yield the default. That default, ~value, can
    // never equal value (for 5 it is -6), so a lookup that falls back to it counts as a change.
    if (m_values.HasKey(key) && m_values.GetInt(key, ~value) == value) return;
    m_values.SetInt(key, value);
    MarkChanged();
}

void WrittenPreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        Log::Error("Preferences: " + std::string(key) + " was not set: the value is not a finite number.");
        return;
    }
    auto it = m_values.values().find(key);
    if (it != m_values.values().end()) {
        auto* old = std::get_if<float>(&it->second);
        // Compares bits, so 0.0 and -0.0 differ; a key holding another type gives null and is
        // overwritten.
        if (old && std::memcmp(old, &value, sizeof value) == 0) return;
    }
    m_values.SetFloat(key, value);
    MarkChanged();
}

void WrittenPreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = m_values.values().find(key);
    if (it != m_values.values().end()) {
        auto* old = std::get_if<std::string>(&it->second);
        if (old && *old == value) return;
    }
    m_values.SetString(key, value);
    MarkChanged();
}

void WrittenPreferenceStore::DeleteKey(std::string_view key) {
    if (!m_values.HasKey(key)) return;
    m_values.DeleteKey(key);
    MarkChanged();
}

void WrittenPreferenceStore::DeleteAll() {
    if (m_values.values().empty()) return;
    m_values.DeleteAll();
    MarkChanged();
}

void WrittenPreferenceStore::MarkChanged() {
    m_unsaved = true;
    m_changedThisFrame = true;
}

void WrittenPreferenceStore::Save() {
    // Cleared before writing, so EndOfFrame does not write again for changes already handled here.
    m_changedThisFrame = false;
    if (m_unsaved) Flush();
}

void WrittenPreferenceStore::EndOfFrame() {
    if (!m_changedThisFrame) return;
    m_changedThisFrame = false;
    if (m_unsaved) Flush();
}

}  // namespace engine

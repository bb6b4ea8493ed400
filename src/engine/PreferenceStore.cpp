/*
 * Keeps typed values in one sorted map, where each value remembers the type it was written with.
 * Getters compare that type with the one asked for, and the calls that alter the map raise a flag
 * which the store's user can read and clear.
 */
#include "engine/PreferenceStore.h"

namespace engine {

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // Nothing is converted between types: a key written as the int 3 gives GetFloat its default,
    // not 3.0.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value) {
    // Overwrites an older value of another type as well, and raises the flag even when the same
    // value is written again.
    m_values.insert_or_assign(std::string(key), Value(value));
    m_changed = true;
}

void MemoryPreferenceStore::SetFloat(std::string_view key, float value) {
    m_values.insert_or_assign(std::string(key), Value(value));
    m_changed = true;
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
    m_changed = true;
}

bool MemoryPreferenceStore::HasKey(std::string_view key) const {
    return m_values.find(key) != m_values.end();
}

void MemoryPreferenceStore::DeleteKey(std::string_view key) {
    auto it = m_values.find(key);
    // Deleting a key that is not there leaves the flag as it was.
    if (it == m_values.end()) return;
    m_values.erase(it);
    m_changed = true;
}

void MemoryPreferenceStore::DeleteAll() {
    if (m_values.empty()) return;
    m_values.clear();
    m_changed = true;
}

}  // namespace engine

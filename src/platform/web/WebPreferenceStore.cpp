#include "platform/web/WebPreferenceStore.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/Log.h"
#include "engine/PreferenceFileFormat.h"
#include "platform/web/WebHost.h"

namespace web {
namespace {

std::optional<std::string> Get(std::string_view key) {
    std::uint32_t length = 0;
    char* text = host_storage_get(key.data(), key.size(), &length);
    if (!text) return std::nullopt;
    std::string value(text, length);
    std::free(text);
    return value;
}

int Set(std::string_view key, std::string_view value) {
    return host_storage_set(key.data(), key.size(), value.data(), value.size());
}

// The local time as 20240131-235959, for the key of a set-aside text.
std::string LocalTimeStamp() {
    int t[6] = {};
    host_local_time(t);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d-%02d%02d%02d", t[0], t[1], t[2], t[3], t[4], t[5]);
    return buffer;
}

}  // namespace

WebPreferenceStore::WebPreferenceStore() {
    Load();
}

void WebPreferenceStore::Load() {
    if (!host_storage_available()) {
        m_persistent = false;
        engine::Log::Error(
            "Preferences: this browser keeps no local storage for the page; settings and records are kept "
            "in memory only and are lost when the page closes.");
        return;
    }
    const std::optional<std::string> text = Get(kKey);
    if (!text) return;  // a first visit
    engine::PreferenceFileFormat::Reading reading = engine::PreferenceFileFormat::Read(*text);
    m_values = std::move(reading.values);
    m_values.ClearChanged();
    if (reading.damaged()) SetAside(*text, reading.Describe());
}

// Keeps a damaged text under another key so that nothing the player had is
// silently overwritten, and writes the readable values back at once; when
// even the copy is impossible the text is left where it is and nothing is
// written this visit.
void WebPreferenceStore::SetAside(const std::string& text, const std::string& damage) {
    const std::string said =
        "Preferences: the stored text \"" + std::string(kKey) + "\" was damaged: " + damage + ". ";
    std::string aside = std::string(kKey) + ".bad-" + LocalTimeStamp();
    for (int n = 2; Get(aside); ++n)
        aside = std::string(kKey) + ".bad-" + LocalTimeStamp() + "-" + std::to_string(n);
    if (Set(aside, text) != 1) {
        m_persistent = false;
        engine::Log::Error(
            said +
            "It cannot be kept aside (the storage is full), so it is left untouched; every readable "
            "value is used, in memory only.");
        return;
    }
    engine::Log::Error(said + "It was kept as \"" + aside + "\" and every other value is kept.");
    MarkChanged();
    Write();
}

int WebPreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return m_values.GetInt(key, defaultValue);
}

float WebPreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return m_values.GetFloat(key, defaultValue);
}

std::string WebPreferenceStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return m_values.GetString(key, defaultValue);
}

bool WebPreferenceStore::HasKey(std::string_view key) const {
    return m_values.HasKey(key);
}

void WebPreferenceStore::SetInt(std::string_view key, int value) {
    if (m_values.HasKey(key) && m_values.GetInt(key, ~value) == value) return;
    m_values.SetInt(key, value);
    MarkChanged();
}

void WebPreferenceStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        engine::Log::Error("Preferences: " + std::string(key) +
                           " was not set: the value is not a finite number.");
        return;
    }
    auto it = m_values.values().find(key);
    if (it != m_values.values().end()) {
        auto* old = std::get_if<float>(&it->second);
        if (old && std::memcmp(old, &value, sizeof value) == 0) return;
    }
    m_values.SetFloat(key, value);
    MarkChanged();
}

void WebPreferenceStore::SetString(std::string_view key, std::string_view value) {
    auto it = m_values.values().find(key);
    if (it != m_values.values().end()) {
        auto* old = std::get_if<std::string>(&it->second);
        if (old && *old == value) return;
    }
    m_values.SetString(key, value);
    MarkChanged();
}

void WebPreferenceStore::DeleteKey(std::string_view key) {
    if (!m_values.HasKey(key)) return;
    m_values.DeleteKey(key);
    MarkChanged();
}

void WebPreferenceStore::DeleteAll() {
    if (m_values.values().empty()) return;
    m_values.DeleteAll();
    MarkChanged();
}

void WebPreferenceStore::MarkChanged() {
    m_unsaved = true;
    m_changedThisFrame = true;
}

void WebPreferenceStore::Save() {
    // Written whole even when nothing changed: the page is about to be
    // hidden or closed, and the text in storage may have been lost meanwhile.
    m_changedThisFrame = false;
    Write();
}

void WebPreferenceStore::EndOfFrame() {
    if (!m_changedThisFrame) return;
    m_changedThisFrame = false;
    if (m_unsaved) Write();
}

void WebPreferenceStore::Write() {
    if (!m_persistent) return;
    const int result = Set(kKey, engine::PreferenceFileFormat::Serialize(m_values));
    if (result == 1) {
        m_unsaved = false;
        if (m_fullReported) engine::Log::Info("Preferences: the local storage took the settings again.");
        m_fullReported = false;
        return;
    }
    if (m_fullReported) return;
    m_fullReported = true;
    engine::Log::Error(result == 0
                           ? "Preferences: the browser's local storage is full; the settings saved before "
                             "are kept and the new ones are tried again at the next change."
                           : "Preferences: the browser's local storage refused the settings; they are "
                             "tried again at the next change.");
}

}  // namespace web

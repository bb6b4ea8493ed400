#include "platform/web/WebPreferenceStore.h"

#include <cstdio>
#include <cstdlib>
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
    Flush();
}

void WebPreferenceStore::Save() {
    // Written whole even when nothing changed: the page is about to be
    // hidden or closed, and the text in storage may have been lost meanwhile.
    const bool changed = unsaved();
    WrittenPreferenceStore::Save();
    if (!changed) Flush();
}

void WebPreferenceStore::Flush() {
    if (!m_persistent) return;
    const int result = Set(kKey, engine::PreferenceFileFormat::Serialize(m_values));
    if (result == 1) {
        Written();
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

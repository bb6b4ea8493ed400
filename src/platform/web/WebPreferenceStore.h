#pragma once

#include <string>
#include <string_view>

#include "engine/PreferenceStore.h"

namespace web {

// The browser's preference store: the values live in memory and are kept in
// local storage under "prefs.json", as the same text the desktop writes to
// its prefs.json, written whole with one call (a reader sees the old text or
// the new one) at the end of every frame in which a value changed and on
// Save() (the page calls it when it is hidden or closed).
//
// A damaged text loses only what cannot be read: a copy of it is kept under
// "prefs.json.bad-<local time>", one error line names what was dropped, and
// the readable values are written back at once (a text that is not JSON at
// all keeps nothing, and the store starts empty). A full storage keeps the
// old text and says so once, and the write is tried again at the next
// change. Either way the game goes on.
class WebPreferenceStore : public engine::PreferenceStore {
public:
    static constexpr std::string_view kKey = "prefs.json";

    WebPreferenceStore();
    WebPreferenceStore(const WebPreferenceStore&) = delete;
    WebPreferenceStore& operator=(const WebPreferenceStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, int value) override;
    // A value that is not a finite number cannot be kept in the text: it is
    // refused with an error line and the old value stays.
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    void Save() override;
    void EndOfFrame() override;

    bool persistent() const { return m_persistent; }
    bool unsaved() const { return m_unsaved; }

private:
    void Load();
    void SetAside(const std::string& text, const std::string& damage);
    void MarkChanged();
    void Write();

    engine::MemoryPreferenceStore m_values;
    bool m_persistent = true;
    bool m_unsaved = false;
    bool m_changedThisFrame = false;
    bool m_fullReported = false;
};

}  // namespace web

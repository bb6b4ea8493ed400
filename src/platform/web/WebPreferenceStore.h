#pragma once

#include <string>
#include <string_view>

#include "engine/WrittenPreferenceStore.h"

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
class WebPreferenceStore : public engine::WrittenPreferenceStore {
public:
    static constexpr std::string_view kKey = "prefs.json";

    WebPreferenceStore();
    WebPreferenceStore(const WebPreferenceStore&) = delete;
    WebPreferenceStore& operator=(const WebPreferenceStore&) = delete;

    void Save() override;

    bool persistent() const { return m_persistent; }

private:
    void Load();
    void SetAside(const std::string& text, const std::string& damage);
    void Flush() override;

    bool m_persistent = true;
    bool m_fullReported = false;
};

}  // namespace web

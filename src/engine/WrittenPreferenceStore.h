#pragma once

#include <string>
#include <string_view>

#include "engine/PreferenceStore.h"

namespace engine {

// A preference store whose values live in memory and are written whole to
// lasting storage (the desktop's file, the browser's local storage): it
// tells a real change from setting the same value again, refuses floats the
// text cannot hold, and calls Flush() at the end of a frame in which a value
// changed and on Save(). A failed write waits for the next change rather than
// being retried (and logged) every frame.
class WrittenPreferenceStore : public PreferenceStore {
public:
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

    // True while the lasting copy is behind the values in memory (a write
    // failed or has not happened yet).
    bool unsaved() const { return m_unsaved; }

protected:
    // Writes every value; calls Written() when the lasting copy holds them.
    virtual void Flush() = 0;
    void MarkChanged();
    void Written() { m_unsaved = false; }

    MemoryPreferenceStore m_values;

private:
    bool m_unsaved = false;
    bool m_changedThisFrame = false;
};

}  // namespace engine

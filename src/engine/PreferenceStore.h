#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The persistent key-value store: integer, float and string values by key.
// A value read with the wrong type, or never written, gives the default.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = "") const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Writes everything to lasting storage now.
    virtual void Save() = 0;
    // Called by the frame loop at the end of every frame: a store that keeps a
    // file writes it when something changed in the frame.
    virtual void EndOfFrame() {}
};

// A store that keeps its values in memory only (tests, and the fallback when
// no lasting storage is usable).
class MemoryPreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Save() override {}

    const std::map<std::string, Value, std::less<>>& values() const { return m_values; }
    void Replace(std::map<std::string, Value, std::less<>> values) { m_values = std::move(values); }
    bool changed() const { return m_changed; }
    void ClearChanged() { m_changed = false; }

private:
    std::map<std::string, Value, std::less<>> m_values;
    bool m_changed = false;
};

}  // namespace engine

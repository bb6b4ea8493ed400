#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"

// An in-memory store that remembers which keys were set and how often it
// was written out.
class RecordingStore : public engine::MemoryPreferenceStore {
public:
    void SetInt(std::string_view key, int value) override {
        setKeys.emplace_back(key);
        MemoryPreferenceStore::SetInt(key, value);
    }
    void SetFloat(std::string_view key, float value) override {
        setKeys.emplace_back(key);
        MemoryPreferenceStore::SetFloat(key, value);
    }
    void SetString(std::string_view key, std::string_view value) override {
        setKeys.emplace_back(key);
        MemoryPreferenceStore::SetString(key, value);
    }
    void Save() override { ++saves; }

    std::vector<std::string> setKeys;
    int saves = 0;
};

// A 60 fps world on a given store, as one run of the game.
class SaveTestWorld {
public:
    explicit SaveTestWorld(engine::PreferenceStore& store) {
        world.SetFixedStep(1.0 / 60);
        world.SetPreferenceStore(&store);
    }
    ~SaveTestWorld() { world.SetPreferenceStore(nullptr); }

    engine::World world;
};

// The analytics events that went to the log, as {"name", "parameters"} objects.
inline std::vector<nlohmann::json> AnalyticsEvents(const engine::LogCapture& log, std::string_view name) {
    std::vector<nlohmann::json> events;
    static constexpr std::string_view kPrefix = "Analytics: ";
    for (const auto& line : log.Lines()) {
        if (line.text.rfind(kPrefix, 0) != 0) continue;
        auto event = nlohmann::json::parse(line.text.substr(kPrefix.size()), nullptr, false);
        if (event.is_object() && event.value("name", "") == name) events.push_back(event);
    }
    return events;
}

inline bool HasLineContaining(const engine::LogCapture& log, engine::LogLevel level, std::string_view part) {
    for (const auto& line : log.Lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

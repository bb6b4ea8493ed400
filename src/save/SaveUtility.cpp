/*
 * Passes typed reads and writes on to the preference store of the current engine world, and builds
 * booleans on top of the integer calls. The store is looked up on each call and not kept, so calls
 * follow whichever world is current.
 */
#include "save/SaveUtility.h"

#include "engine/Log.h"
#include "engine/World.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::World::Current().prefs();
}

}  // namespace

int SaveUtility::GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}

float SaveUtility::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}

std::string SaveUtility::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}

bool SaveUtility::GetBool(std::string_view key, bool defaultValue) {
    // The default takes the same route as a stored value: for a missing key, true goes in as 1 and
    // comes back as true.
    return ConvertInt2Bool(GetInt(key, ConvertBool2Int(defaultValue)));
}

void SaveUtility::SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}

void SaveUtility::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}

void SaveUtility::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

void SaveUtility::SetBool(std::string_view key, bool value) {
    SetInt(key, ConvertBool2Int(value));
}

bool SaveUtility::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void SaveUtility::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}

void SaveUtility::DeleteAll() {
    Store().DeleteAll();
}

void SaveUtility::Save() {
    Store().Save();
}

bool SaveUtility::ConvertInt2Bool(int n) {
    if (n == BOOL_FALSE) return false;
    if (n == BOOL_TRUE) return true;
    // A stored 2 ends here and reads as false, even when the caller's default was true.
    engine::Log::Error(std::to_string(n) + "は範囲外");
    return false;
}

#pragma once

#include <string>
#include <string_view>

// The only code that touches the preference store: typed values by key, plus
// booleans kept as the integers 0 and 1.
class SaveUtility {
public:
    static constexpr int BOOL_FALSE = 0;
    static constexpr int BOOL_TRUE = 1;

    static int GetInt(std::string_view key, int defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    // A stored integer other than 0 and 1 reads as false, with an error line.
    static bool GetBool(std::string_view key, bool defaultValue);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static void SetBool(std::string_view key, bool value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Erases every key of the store.
    static void DeleteAll();
    // Writes the store to lasting storage now.
    static void Save();

    static int ConvertBool2Int(bool b) { return b ? BOOL_TRUE : BOOL_FALSE; }
    static bool ConvertInt2Bool(int n);
};

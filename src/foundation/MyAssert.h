#pragma once

#include <source_location>
#include <string>
#include <string_view>

// Assertion front-end. The checks are inert (they never stop or report);
// the caller's member name, file and line are filled in at the call site so
// that a report made with ConvertMessage says where it came from.
class MyAssert {
public:
    static void IsTrue(bool condition, std::string_view message = {},
                       std::string_view memberName = std::source_location::current().function_name(),
                       std::string_view sourceFilePath = std::source_location::current().file_name(),
                       int sourceLineNumber = static_cast<int>(std::source_location::current().line()));
    static void IsFalse(bool condition, std::string_view message = {},
                        std::string_view memberName = std::source_location::current().function_name(),
                        std::string_view sourceFilePath = std::source_location::current().file_name(),
                        int sourceLineNumber = static_cast<int>(std::source_location::current().line()));

    template <typename T>
    static void IsNull(const T& value, std::string_view message = {},
                       std::string_view memberName = std::source_location::current().function_name(),
                       std::string_view sourceFilePath = std::source_location::current().file_name(),
                       int sourceLineNumber = static_cast<int>(std::source_location::current().line())) {
        IsTrue(value == nullptr, message, memberName, sourceFilePath, sourceLineNumber);
    }
    template <typename T>
    static void IsNotNull(const T& value, std::string_view message = {},
                          std::string_view memberName = std::source_location::current().function_name(),
                          std::string_view sourceFilePath = std::source_location::current().file_name(),
                          int sourceLineNumber = static_cast<int>(std::source_location::current().line())) {
        IsTrue(value != nullptr, message, memberName, sourceFilePath, sourceLineNumber);
    }

    // memberName + " in " + the file name of sourceFilePath + " at " + line +
    // " line\n" + message.
    static std::string ConvertMessage(std::string_view message, std::string_view memberName,
                                      std::string_view sourceFilePath, int sourceLineNumber);
};

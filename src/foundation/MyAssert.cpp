/*
 * IsTrue and IsFalse ignore their arguments and have no effect; ConvertMessage puts a source
 * position before a message.
 */
#include "foundation/MyAssert.h"

void MyAssert::IsTrue(bool, std::string_view, std::string_view, std::string_view, int) {}

void MyAssert::IsFalse(bool, std::string_view, std::string_view, std::string_view, int) {}

std::string MyAssert::ConvertMessage(std::string_view message, std::string_view memberName,
                                     std::string_view sourceFilePath, int sourceLineNumber) {
    // Accepts both separators, so "a/b\C.cpp" gives "C.cpp"; a path without one is kept whole.
    std::size_t slash = sourceFilePath.find_last_of("/\\");
    std::string_view fileName =
        slash == std::string_view::npos ? sourceFilePath : sourceFilePath.substr(slash + 1);
    return std::string(memberName) + " in " + std::string(fileName) + " at " +
           std::to_string(sourceLineNumber) + " line\n" + std::string(message);
}

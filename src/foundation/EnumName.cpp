/*
 * Names a value by its offset in a list.
 */
#include "foundation/EnumName.h"

std::string EnumName(int value, std::initializer_list<std::string_view> names, int first) {
    // Widening before subtracting keeps extreme values from overflowing.
    long long offset = static_cast<long long>(value) - first;
    if (offset >= 0 && offset < static_cast<long long>(names.size()))
        return std::string(names.begin()[offset]);
    return std::to_string(value);
}

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The text by which a log line names an enumeration value: its member name
// from `names` (names[0] is the member whose value is `first`), or its number
// in decimal when no member has that value.
std::string EnumName(int value, std::initializer_list<std::string_view> names, int first = 0);

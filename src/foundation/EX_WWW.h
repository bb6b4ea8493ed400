#pragma once

#include <string>
#include <vector>

// Helpers for web requests.
class EX_WWW {
public:
    // How a query string starts: "?" (DEFAULT), nothing (NONE) or "&" (AND).
    enum class E_CONV_PARAM_KIND : int { DEFAULT, NONE, AND, NUM };

    // Local time as yyyyMMddHHmmss followed by a random integer in
    // [0, 2147483647) with at least ten digits: 24 digits that no cache has seen.
    static std::string GenerateNumberForNotCache();

    // "?name=value&name=value" from strParam read as name, value, name, value...
    // (an odd last element is ignored; nothing is escaped). Fewer than two
    // elements give the empty text; so does an unknown eKind, with an error line.
    static std::string ConvertParameter(E_CONV_PARAM_KIND eKind, const std::vector<std::string>& strParam);

    static std::string NameOf(E_CONV_PARAM_KIND eKind);
};

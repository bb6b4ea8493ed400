/*
 * Builds text for request addresses: a time-and-random number and a query string made from a flat
 * list of names and values.
 */
#include "foundation/EX_WWW.h"

#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>

#include "engine/Log.h"
#include "engine/Random.h"
#include "foundation/EnumName.h"

std::string EX_WWW::GenerateNumberForNotCache() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    char number[16];
    // Ten digits and the terminator fit in 16 bytes; zero padding keeps the length fixed, so 42
    // becomes 0000000042.
    std::snprintf(number, sizeof number, "%010d", engine::Random::Range(0, INT_MAX));
    return std::string(stamp) + number;
}

std::string EX_WWW::ConvertParameter(E_CONV_PARAM_KIND eKind, const std::vector<std::string>& strParam) {
    // This comes before the kind is checked, so a short list returns without an error line.
    if (strParam.size() < 2) return {};
    const char* first = nullptr;
    switch (eKind) {
        case E_CONV_PARAM_KIND::DEFAULT:
            first = "?";
            break;
        case E_CONV_PARAM_KIND::NONE:
            first = "";
            break;
        case E_CONV_PARAM_KIND::AND:
            first = "&";
            break;
        default:
            engine::Log::Error(NameOf(eKind) + "は範囲外");
            return {};
    }
    std::string out;
    // Halving drops an odd last element: five strings give two pairs.
    for (std::size_t p = 0; p < strParam.size() / 2; ++p) {
        out += p == 0 ? first : "&";
        out += strParam[2 * p] + "=" + strParam[2 * p + 1];
    }
    return out;
}

std::string EX_WWW::NameOf(E_CONV_PARAM_KIND eKind) {
    // The names must keep the order of the enumerators.
    return EnumName(static_cast<int>(eKind), {"DEFAULT", "NONE", "AND", "NUM"});
}

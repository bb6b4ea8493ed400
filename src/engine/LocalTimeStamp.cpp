/*
 * Reads the clock in whole seconds and formats it in the local zone; two calls within one second
 * give the same text.
 */
#include "engine/LocalTimeStamp.h"

#include <ctime>

namespace engine {

std::string LocalTimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// The local time now as 20240131-235959, for names of files and keys that
// sort by when they were made.
std::string LocalTimeStamp();

}  // namespace engine

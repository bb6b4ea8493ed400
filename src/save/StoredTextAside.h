#pragma once

#include <string>
#include <string_view>

// Keeps a stored text that could not be read before its key is written
// again: as the file "<key>.bad-<local time>" beside the preference file,
// or, where no file can be written (no data folder, a platform without
// files), in the store under that name. Says where in one log line.
class StoredTextAside {
public:
    // False only when the text could be kept nowhere.
    static bool Keep(std::string_view key, std::string_view text);
};

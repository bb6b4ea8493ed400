#pragma once

#include <string>
#include <string_view>

// Keeps a stored text that could not be read before its key is written
// again: as the file "<key>.bad-<local time>" beside the preference file,
// or, where no lasting file can be written (no data folder, a platform whose
// files live in memory only), in the store under that name, which lasts
// wherever the store does. Says where in one log line.
class StoredTextAside {
public:
    // False only when the text could be kept nowhere.
    static bool Keep(std::string_view key, std::string_view text);
};

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/PreferenceStore.h"

namespace engine {

// The text of the preference store (prefs.json on the desktop, local storage
// in the browser),
//     {"format": 1, "values": {"<key>": {"int": 0} | {"float": 1.5} | {"string": "text"}, ...}}
// and how a damaged one is read: every entry that can be read is kept, the
// rest is dropped alone and named, so one bad byte never costs the others.
class PreferenceFileFormat {
public:
    static constexpr int kFormat = 1;
    // No real store comes near these; larger texts are damage.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxTextBytes = std::size_t{1} << 20;

    struct Reading {
        MemoryPreferenceStore values;
        // Keys whose entries could not be read, in file order.
        std::vector<std::string> dropped;
        // What else was wrong with the text (syntax, format, repeated keys, cut texts).
        std::vector<std::string> problems;

        bool damaged() const { return !dropped.empty() || !problems.empty(); }
        // One sentence for the log.
        std::string Describe() const;
    };

    // The text for these values; linear in their size.
    static std::string Serialize(const MemoryPreferenceStore& values);
    // Every readable entry of the text, in time linear in its length. A key
    // that appears twice keeps its first entry; a string longer than
    // kMaxTextBytes is cut there (at a character boundary).
    static Reading Read(std::string_view text);
};

}  // namespace engine

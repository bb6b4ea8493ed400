#pragma once

#include <cstddef>
#include <deque>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A JSON text read as far as it can be read, for stored files that may have
// been damaged. Unlike a plain parse it keeps what came before a syntax
// error, and it never lets a repeated member name silently replace the
// first one: the first member of a name is kept in the tree and every later
// one is set apart in `duplicates`. Reading is linear in the text's length.
class JsonDocument {
public:
    using Json = nlohmann::json;

    // A member whose name its object had already.
    struct Duplicate {
        // Member names (and array positions) from the top down to the member.
        std::vector<std::string> path;
        Json value;
    };

    explicit JsonDocument(std::string_view text);
    JsonDocument(const JsonDocument&) = delete;
    JsonDocument& operator=(const JsonDocument&) = delete;

    // The value read; after a syntax error, everything read before it (a
    // member whose value was not reached yet is null).
    const Json& root() const { return m_root; }
    const std::deque<Duplicate>& duplicates() const { return m_duplicates; }
    // Whether the text was valid JSON all the way through.
    bool complete() const { return !m_errorOffset.has_value(); }
    // Where the text stops being JSON, and why.
    std::optional<std::size_t> errorOffset() const { return m_errorOffset; }
    const std::string& error() const { return m_error; }
    // False for an object or array of the tree that the text broke off
    // inside, before its end.
    bool Finished(const Json& value) const;

private:
    friend class JsonDocumentBuilder;

    Json m_root;
    std::deque<Duplicate> m_duplicates;
    std::vector<const Json*> m_unfinished;
    std::optional<std::size_t> m_errorOffset;
    std::string m_error;
};

}  // namespace engine

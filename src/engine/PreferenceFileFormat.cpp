/*
 * Writes a preference store as JSON and reads it back, saving what it can from damaged text.
 * Reading takes the entries the parser could deliver, then the repeated keys it reported, and at
 * last searches the raw text behind a syntax error. All three routes judge an entry with
 * ParseValue and fill one map, in which a value already present is not overwritten. What went
 * wrong is gathered as dropped keys and problem texts, which Describe joins into a line.
 */
#include "engine/PreferenceFileFormat.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/JsonDocument.h"
#include "engine/ShortestFloat.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Value = MemoryPreferenceStore::Value;
using Values = std::map<std::string, Value, std::less<>>;

// The text cut to at most `limit` bytes without splitting a UTF-8 character.
std::string CutText(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    // Bytes of the form 10xxxxxx continue a character, so the cut moves back to the byte that
    // starts one. With a limit of 4, "abc" followed by a three-byte character has a continuation
    // byte at index 4; the cut moves to 3 and leaves "abc".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

// Turns one {"type": value} object into a typed value. On failure it returns nothing and fills
// reason with a phrase meant to follow the key's name; reason must not be null.
std::optional<Value> ParseValue(const Json& entry, std::string* reason) {
    if (!entry.is_object() || entry.size() != 1) {
        *reason = "is not an object with one of \"int\", \"float\" or \"string\"";
        return std::nullopt;
    }
    auto member = entry.begin();
    const std::string& type = member.key();
    const Json& value = member.value();
    if (type == "int") {
        if (value.is_number_integer()) {
            // Read as unsigned first, since a number above the signed 64-bit range would not
            // survive the signed read. 2147483647 is accepted and 2147483648 is refused.
            if (value.is_number_unsigned()) {
                auto n = value.get<std::uint64_t>();
                if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                    return Value(static_cast<int>(n));
            } else {
                auto n = value.get<std::int64_t>();
                // Negative numbers arrive here; -2147483648 is the lowest one accepted.
                if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                    return Value(static_cast<int>(n));
            }
            *reason = "holds an integer outside the 32-bit range";
        } else {
            *reason = "holds a non-integer under \"int\"";
        }
        return std::nullopt;
    }
    if (type == "float") {
        if (!value.is_number()) {
            *reason = "holds a non-number under \"float\"";
            return std::nullopt;
        }
        // Whole numbers count as well: {"float": 2} gives 2.0.
        double d = value.get<double>();
        // Half a step above the largest float: from here on a number rounds to infinity.
        constexpr double kFloatOverflow = 0x1.ffffffp+127;
        // Tested as a double before the cast, because the cast would give infinity. 3.5e38 is
        // refused, while a number just above the largest float still rounds down to it.
        if (!std::isfinite(d) || std::fabs(d) >= kFloatOverflow) {
            *reason = "holds a number outside the float range";
            return std::nullopt;
        }
        return Value(static_cast<float>(d));
    }
    if (type == "string") {
        if (!value.is_string()) {
            *reason = "holds a non-string under \"string\"";
            return std::nullopt;
        }
        return Value(value.get<std::string>());
    }
    *reason = "has the unknown type \"" + type + "\"";
    return std::nullopt;
}

// Finds "<key>": {"<type>": <value>} entries in the part of a text that is
// not JSON any more (after a damaged byte), so the entries behind the damage
// are kept too. Linear: every quote is looked at a bounded number of times.
class EntryScanner {
public:
    // Fills the table from the back, so that finding the next quote later is a single lookup. For
    // the four characters a"b" with a quote at 1 and 3, the entries are 1, 1, 3, 3 and npos; the
    // extra slot at the end stays npos.
    explicit EntryScanner(std::string_view text) : m_text(text), m_closing(text.size() + 1, npos) {
        // m_closing[i]: the first unescaped quote at i or after.
        std::size_t next = npos;
        for (std::size_t i = text.size(); i-- > 0;) {
            if (text[i] == '"' && !Escaped(i)) next = i;
            m_closing[i] = next;
        }
    }

    // Tries an entry at each unescaped quote from the given offset on and calls found for every
    // one that can be read, in text order. An offset at or past the end finds nothing.
    template <typename Found>
    void Scan(std::size_t from, Found&& found) {
        std::size_t at = from < m_text.size() ? m_closing[from] : npos;
        while (at != npos) {
            std::size_t end = 0;
            if (auto entry = EntryAt(at, &end)) {
                found(entry->first, entry->second);
                // Goes on behind the entry, so the quotes inside it are not tried as keys.
                at = end < m_text.size() ? m_closing[end] : npos;
            } else {
                // A failed try moves on by one quote only, so an entry that starts inside the
                // damaged stretch can still be found.
                at = at + 1 < m_text.size() ? m_closing[at + 1] : npos;
            }
        }
    }

private:
    static constexpr std::size_t npos = std::string_view::npos;

    // A quote is escaped when an odd number of backslashes stands before it: one backslash escapes
    // the quote, two are an escaped backslash followed by a real quote.
    bool Escaped(std::size_t quote) const {
        std::size_t backslashes = 0;
        while (backslashes < quote && m_text[quote - 1 - backslashes] == '\\')
            ++backslashes;
        return backslashes % 2 == 1;
    }

    std::size_t SkipSpace(std::size_t i) const {
        while (i < m_text.size() &&
               (m_text[i] == ' ' || m_text[i] == '\n' || m_text[i] == '\r' || m_text[i] == '\t'))
            ++i;
        return i;
    }

    // The end (one past the closing quote) of the string token at `quote`.
    std::size_t StringEnd(std::size_t quote) const {
        // Nothing follows an opening quote at the very end, so there is no closing one to look up.
        if (quote + 1 >= m_text.size()) return npos;
        const std::size_t closing = m_closing[quote + 1];
        return closing == npos ? npos : closing + 1;
    }

    // Checks the shape of an entry with plain character tests first and parses only the two small
    // slices for key and object. end is written only on success.
    std::optional<std::pair<std::string, Value>> EntryAt(std::size_t quote, std::size_t* end) const {
        const std::size_t keyEnd = StringEnd(quote);
        if (keyEnd == npos) return std::nullopt;
        std::size_t i = SkipSpace(keyEnd);
        if (i >= m_text.size() || m_text[i] != ':') return std::nullopt;
        i = SkipSpace(i + 1);
        if (i >= m_text.size() || m_text[i] != '{') return std::nullopt;
        const std::size_t open = i;
        i = SkipSpace(i + 1);
        if (i >= m_text.size() || m_text[i] != '"') return std::nullopt;
        i = StringEnd(i);
        if (i == npos) return std::nullopt;
        i = SkipSpace(i);
        if (i >= m_text.size() || m_text[i] != ':') return std::nullopt;
        i = SkipSpace(i + 1);
        if (i >= m_text.size()) return std::nullopt;
        if (m_text[i] == '"') {
            i = StringEnd(i);
            if (i == npos) return std::nullopt;
        } else {
            // A number or a word runs to the next delimiter. Stopping at quotes and opening braces
            // too keeps a broken value from swallowing the entry behind it.
            while (i < m_text.size() && m_text[i] != '}' && m_text[i] != ',' && m_text[i] != '"' &&
                   m_text[i] != '{')
                ++i;
        }
        i = SkipSpace(i);
        // The brace must close right after the one value, so an object with a second member is
        // turned away before any parsing.
        if (i >= m_text.size() || m_text[i] != '}') return std::nullopt;
        // The last argument turns exceptions off: a slice that is not valid JSON comes back as a
        // discarded value, which the test below catches.
        const Json key = Json::parse(m_text.substr(quote, keyEnd - quote), nullptr, false);
        const Json entry = Json::parse(m_text.substr(open, i + 1 - open), nullptr, false);
        if (!key.is_string() || entry.is_discarded()) return std::nullopt;
        std::string reason;
        std::optional<Value> value = ParseValue(entry, &reason);
        if (!value) return std::nullopt;
        *end = i + 1;
        return std::make_pair(key.get<std::string>(), std::move(*value));
    }

    std::string_view m_text;
    std::vector<std::size_t> m_closing;
};

// Written through the JSON library so that quotes and control characters in a key are escaped;
// bytes that are not UTF-8 are replaced, where the default handling would throw.
std::string Quoted(const std::string& key) {
    return Json(key).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Adds one entry, unless its key is there already or it cannot be read.
void Take(PreferenceFileFormat::Reading& reading, Values& values, const std::string& key, const Json& entry,
          bool firstOfItsKey) {
    std::string reason;
    std::optional<Value> value = ParseValue(entry, &reason);
    if (!firstOfItsKey || values.count(key)) {
        reading.problems.push_back(Quoted(key) + " appears more than once; the first is kept");
        return;
    }
    // The key stays out of values, so a later readable entry can still fill it. With {"int": "x"}
    // first and {"int": 3} as the repeat, the result is 3, though the problem text about the first
    // remains.
    if (!value) {
        reading.dropped.push_back(key);
        reading.problems.push_back(Quoted(key) + " " + reason);
        return;
    }
    // Over-long text is shortened and reported, not dropped; a text of exactly the limit passes
    // untouched.
    if (auto* text = std::get_if<std::string>(&*value);
        text && text->size() > PreferenceFileFormat::kMaxTextBytes) {
        reading.problems.push_back(Quoted(key) + " holds a text of " + std::to_string(text->size()) +
                                   " bytes, cut to " + std::to_string(PreferenceFileFormat::kMaxTextBytes));
        *text = CutText(std::move(*text), PreferenceFileFormat::kMaxTextBytes);
    }
    std::erase(reading.dropped, key);  // an earlier unreadable entry of the key is replaced
    values.emplace(key, std::move(*value));
}

}  // namespace

// Lists the dropped keys first and then the problems, parted by semicolons. A reading without
// damage gives an empty string.
std::string PreferenceFileFormat::Reading::Describe() const {
    std::string text;
    if (!dropped.empty()) {
        text = "the entries of ";
        for (std::size_t i = 0; i < dropped.size(); ++i)
            text += (i ? ", " : "") + Quoted(dropped[i]);
        text += " could not be read and were dropped";
    }
    for (const std::string& problem : problems) {
        if (!text.empty()) text += "; ";
        text += problem;
    }
    return text;
}

std::string PreferenceFileFormat::Serialize(const MemoryPreferenceStore& store) {
    // nlohmann::json keeps object members sorted, as the store does: "format"
    // comes before "values" and the keys in their order.
    Json values = Json::object();
    for (const auto& [key, value] : store.values()) {
        // The member name carries the type, so an int 1 and a float 1 stay apart when read back.
        // ParseValue accepts exactly one such member.
        Json entry = Json::object();
        if (auto* i = std::get_if<int>(&value))
            entry["int"] = *i;
        else if (auto* f = std::get_if<float>(&value))
            entry["float"] = ShortestFloat(*f);
        else
            entry["string"] = std::get<std::string>(value);
        values.emplace(key, std::move(entry));
    }
    Json root = Json::object();
    root["format"] = kFormat;
    root["values"] = std::move(values);
    // Text that is not UTF-8 cannot be written as JSON; such bytes become
    // U+FFFD rather than losing the whole file.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Does not give up on damage: an unexpected format number is reported, and the entries are read
// all the same. The order of the steps decides which value of a repeated key stays.
PreferenceFileFormat::Reading PreferenceFileFormat::Read(std::string_view text) {
    Reading reading;
    Values values;
    const engine::JsonDocument document(text);
    const Json& root = document.root();

    if (!document.complete())
        reading.problems.push_back("the text is not complete JSON from byte " +
                                   std::to_string(*document.errorOffset()) + " on");
    if (root.is_object()) {
        auto format = root.find("format");
        // The lookup and type tests must come before get. A missing format is reported only for
        // complete text, as in broken text it may lie behind the damage; a wrong one is reported
        // in both cases.
        if (format == root.end() || !format->is_number_integer() || format->get<std::int64_t>() != kFormat) {
            if (document.complete() || format != root.end())
                reading.problems.push_back("it does not declare \"format\": " + std::to_string(kFormat));
        }
        auto entries = root.find("values");
        if (entries != root.end() && entries->is_object()) {
            for (const auto& [key, entry] : entries->items()) {
                // The entry the text broke off inside.
                if (!document.Finished(entry) || (!document.complete() && entry.is_null())) {
                    // Listed as dropped without a try at its value, since a number or string cut
                    // short could still look valid.
                    reading.dropped.push_back(key);
                    continue;
                }
                Take(reading, values, key, entry, true);
            }
        } else if (entries != root.end() || document.complete()) {
            // Broken text may have ended before "values" began, so a missing one is a problem only
            // when the text is complete.
            reading.problems.push_back("it has no \"values\" object");
        }
    } else if (document.complete()) {
        reading.problems.push_back("it does not hold a JSON object");
    }

    for (const engine::JsonDocument::Duplicate& duplicate : document.duplicates()) {
        // A path of one name is a repeated top-level member, a path of two a repeated key inside
        // "values".
        if (duplicate.path.size() == 1 && duplicate.path[0] == "values" && duplicate.value.is_object()) {
            // A second "values" object: its entries join the first one's.
            reading.problems.push_back("\"values\" appears more than once; the entries of all are kept");
            for (const auto& [key, entry] : duplicate.value.items())
                Take(reading, values, key, entry, true);
        } else if (duplicate.path.size() == 2 && duplicate.path[0] == "values") {
            // The first entry wins; a later one stands in only for a first one
            // that could not be read.
            Take(reading, values, duplicate.path[1], duplicate.value, !values.count(duplicate.path[1]));
        } else {
            // Other repeats are only reported, with the path joined by slashes: the names a and b
            // become a/b.
            std::string where;
            for (const std::string& name : duplicate.path)
                where += (where.empty() ? "" : "/") + name;
            reading.problems.push_back("\"" + where + "\" appears more than once; the first is kept");
        }
    }

    if (!document.complete()) {
        // Remembered so that the message counts only what the scan adds, not entries the parser
        // had delivered.
        std::size_t before = values.size();
        EntryScanner(text).Scan(*document.errorOffset(), [&](const std::string& key, Value value) {
            // Entries found before the damage win over those behind it, as does the first of two
            // behind it.
            if (values.count(key)) return;
            // The scan does not go through Take, so the length limit is applied here again,
            // without a problem text.
            if (auto* s = std::get_if<std::string>(&value)) *s = CutText(std::move(*s), kMaxTextBytes);
            values.emplace(key, std::move(value));
        });
        if (values.size() > before)
            reading.problems.push_back(std::to_string(values.size() - before) +
                                       " entries after the damage were read back");
    }
    // Replace leaves the store's changed flag alone, so values just read do not count as a change.
    reading.values.Replace(std::move(values));
    return reading;
}

}  // namespace engine

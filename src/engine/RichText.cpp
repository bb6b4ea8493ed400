/*
 * Turns marked-up text into styled runs in two stages. MatchedTags first collects the well-formed
 * tags, pairs them up and drops those without a partner. ParseRichText then walks the remaining
 * tags, cutting the text at each one and keeping a stack of colours and a stack of sizes whose
 * tops are the current style. Whatever was dropped is never cut out, so it stays in the runs as
 * ordinary text.
 */
#include "engine/RichText.h"

#include <cctype>
#include <optional>

namespace engine {
namespace {

enum class TagKind { OpenColor, CloseColor, OpenSize, CloseSize };

// pos and length cover the tag from '<' to '>' inclusive. color and size mean something only for
// the matching opening kinds, and matched is set once a partner is found.
struct Tag {
    std::size_t pos;
    std::size_t length;
    TagKind kind;
    Color color;
    int size = 0;
    bool matched = false;
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and keeps that value when only six digits are given: "80FF00" gives
    // 128/255, 1, 0 and alpha 1.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        int hi = HexDigit(hex[2 * i]);
        int lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// The colour names that rich text accepts besides "#RRGGBB[AA]".
std::optional<Color> NamedColor(std::string_view name) {
    struct Named {
        std::string_view name;
        Color color;
    };
    static constexpr Named kNames[] = {
        {"black", {0, 0, 0, 1}},
        {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 128 / 255.0f, 0, 1}},
        {"lime", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},
        {"cyan", {0, 1, 1, 1}},
        {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},
        {"fuchsia", {1, 0, 1, 1}},
        {"grey", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"gray", {128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1}},
        {"silver", {192 / 255.0f, 192 / 255.0f, 192 / 255.0f, 1}},
        {"orange", {1, 165 / 255.0f, 0, 1}},
        {"brown", {165 / 255.0f, 42 / 255.0f, 42 / 255.0f, 1}},
        {"maroon", {128 / 255.0f, 0, 0, 1}},
        {"navy", {0, 0, 128 / 255.0f, 1}},
        {"purple", {128 / 255.0f, 0, 128 / 255.0f, 1}},
        {"olive", {128 / 255.0f, 128 / 255.0f, 0, 1}},
        {"teal", {0, 128 / 255.0f, 128 / 255.0f, 1}},
    };
    // The comparison is exact, so "Red" is not a known name and its tag stays text.
    for (const Named& n : kNames)
        if (n.name == name) return n.color;
    return std::nullopt;
}

std::optional<Color> ParseColorValue(std::string_view value) {
    if (!value.empty() && value.front() == '#') return ParseHexColor(value.substr(1));
    return NamedColor(value);
}

std::optional<int> ParseSize(std::string_view digits) {
    // Four digits at most keep the value at 9999 or below, so the sum cannot overflow.
    if (digits.empty() || digits.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : digits) {
        // The cast matters: isdigit is undefined for a negative char, which bytes above 127 can
        // be.
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Zero is refused because a run's size of 0 already means that no size was set.
    if (value <= 0) return std::nullopt;
    return value;
}

// `end` is the first '>' after pos (npos when there is none).
std::optional<Tag> ParseTag(std::string_view text, std::size_t pos, std::size_t end) {
    if (end == std::string_view::npos) return std::nullopt;
    // The body excludes both brackets. For "<size=20>" starting at 3, end is 11, the body is
    // "size=20" and the length is 9.
    std::string_view body = text.substr(pos + 1, end - pos - 1);
    Tag tag{pos, end - pos + 1, TagKind::OpenColor, {}, 0, false};
    if (body == "/color") {
        tag.kind = TagKind::CloseColor;
        return tag;
    }
    if (body == "/size") {
        tag.kind = TagKind::CloseSize;
        return tag;
    }
    constexpr std::string_view kColor = "color=";
    constexpr std::string_view kSize = "size=";
    // substr shortens the count when the body is shorter than the prefix, so short bodies simply
    // fail to compare equal.
    if (body.substr(0, kColor.size()) == kColor) {
        auto color = ParseColorValue(body.substr(kColor.size()));
        if (!color) return std::nullopt;
        tag.kind = TagKind::OpenColor;
        tag.color = *color;
        return tag;
    }
    if (body.substr(0, kSize.size()) == kSize) {
        auto size = ParseSize(body.substr(kSize.size()));
        if (!size) return std::nullopt;
        tag.kind = TagKind::OpenSize;
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

std::vector<Tag> MatchedTags(std::string_view text) {
    std::vector<Tag> tags;
    // The next '>' is found once per stretch, not once per '<', so that text
    // with many '<' stays linear.
    std::size_t close = 0;
    for (std::size_t pos = text.find('<'); pos != std::string_view::npos; pos = text.find('<', pos + 1)) {
        // A '>' still ahead of pos is reused; only one that has been passed is searched for again.
        if (close != std::string_view::npos && close <= pos) close = text.find('>', pos + 1);
        // With no '>' left, no later '<' can form a tag either.
        if (close == std::string_view::npos) break;
        if (auto tag = ParseTag(text, pos, close)) {
            tags.push_back(*tag);
            // Moves to the tag's '>' so the search goes on after it. After a failed parse pos
            // stays put, so in "a < b <size=20>" the second '<' is still tried.
            pos += tag->length - 1;
        }
    }
    // Pair each closing tag with the innermost open tag; anything else stays text.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        TagKind k = tags[i].kind;
        if (k == TagKind::OpenColor || k == TagKind::OpenSize) {
            open.push_back(i);
            continue;
        }
        TagKind wanted = k == TagKind::CloseColor ? TagKind::OpenColor : TagKind::OpenSize;
        // A closing tag of the wrong kind is skipped and the open tag keeps waiting. In
        // "<color=red><size=20>x</color></size>" only the size pair matches, and both colour tags
        // remain text.
        if (!open.empty() && tags[open.back()].kind == wanted) {
            tags[open.back()].matched = true;
            tags[i].matched = true;
            open.pop_back();
        }
    }
    // The order is kept and the surviving pairs nest properly, so every pop in ParseRichText has
    // its push.
    std::erase_if(tags, [](const Tag& t) { return !t.matched; });
    return tags;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    std::vector<Color> colors;
    std::vector<int> sizes;
    TextRun current;
    // Stores the text gathered so far under the old style, then loads the style now on top of the
    // stacks. It must therefore run after a tag has changed the stacks. Empty text makes no run,
    // so adjacent tags leave no gaps.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
        current.hasColor = !colors.empty();
        current.color = colors.empty() ? Color{} : colors.back();
        current.size = sizes.empty() ? 0 : sizes.back();
    };
    std::size_t pos = 0;
    for (const Tag& tag : MatchedTags(text)) {
        // Text before the tag still belongs to the style in force until now.
        current.text.append(text.substr(pos, tag.pos - pos));
        switch (tag.kind) {
            case TagKind::OpenColor:
                colors.push_back(tag.color);
                break;
            case TagKind::CloseColor:
                colors.pop_back();
                break;
            case TagKind::OpenSize:
                sizes.push_back(tag.size);
                break;
            case TagKind::CloseSize:
                sizes.pop_back();
                break;
        }
        flush();
        pos = tag.pos + tag.length;
    }
    // Takes what follows the last tag, or the whole text when there were no tags; empty input
    // gives no runs.
    current.text.append(text.substr(pos));
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text))
        out += run.text;
    return out;
}

}  // namespace engine

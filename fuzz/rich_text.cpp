// The rich-text parser on any bytes: it never crashes, its runs hold exactly
// the text without tags, and runs written back as tags parse to the same runs.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RichText.h"

namespace {

int Byte(float channel) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(channel, 0.0f), 1.0f) * 255.0f));
}

std::string Hex(const engine::Color& c) {
    char text[16];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
    return text;
}

// The runs as tags, each run wrapped in its own.
std::string Write(const std::vector<engine::TextRun>& runs) {
    std::string out;
    for (const engine::TextRun& run : runs) {
        std::string text = run.text;
        if (run.size > 0) text = "<size=" + std::to_string(run.size) + ">" + text + "</size>";
        if (run.hasColor) text = "<color=" + Hex(run.color) + ">" + text + "</color>";
        out += text;
    }
    return out;
}

// Two run lists alike as they would draw: same texts in the same styles,
// colours to the byte, neighbours of one style taken as one.
std::vector<std::string> Styled(const std::vector<engine::TextRun>& runs) {
    std::vector<std::string> out;
    std::string lastStyle;
    for (const engine::TextRun& run : runs) {
        if (run.text.empty()) continue;
        const std::string style =
            (run.hasColor ? Hex(run.color) : std::string("-")) + "/" + std::to_string(run.size);
        if (!out.empty() && style == lastStyle) {
            out.back() += run.text;
            continue;
        }
        out.push_back(style + ":" + run.text);
        lastStyle = style;
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<engine::TextRun> runs = engine::ParseRichText(text);
    std::string shown;
    bool plainRuns = true;
    for (const engine::TextRun& run : runs) {
        shown += run.text;
        plainRuns = plainRuns && run.text.find('<') == std::string::npos && run.size >= 0;
    }
    if (shown != engine::StripRichText(text)) {
        std::fprintf(stderr, "the runs do not hold the text without its tags\n");
        std::abort();
    }
    // A run whose text holds a '<' could form a tag once written back; such
    // text is shown as it is and has no tag form to compare.
    if (plainRuns && Styled(engine::ParseRichText(Write(runs))) != Styled(runs)) {
        std::fprintf(stderr, "runs written back as tags parse to other runs\n");
        std::abort();
    }
    return 0;
}

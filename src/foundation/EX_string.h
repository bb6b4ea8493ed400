#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "foundation/CompositeFormat.h"

// String operations. Lengths count UTF-16 units (an emoji counts two), and a
// cut never splits a character: one that would be split is left out.
class EX_string {
public:
    using Arg = CompositeFormat::Arg;

    // strOrigin when it is shorter than nLength units, else its first nLength
    // units. A length below 0 gives the empty text.
    static std::string Left(std::string_view strOrigin, int nLength);
    // strOrigin when it is shorter than nLength units, else its last nLength units.
    static std::string Right(std::string_view strOrigin, int nLength);

    // Composite formatting with numbered placeholders ("{0}", "{1:D2}").
    static std::string Format(std::string_view format, const std::vector<Arg>& args) {
        return CompositeFormat::Format(format, args);
    }
    template <typename... Args>
    static std::string Format(std::string_view format, const Args&... args) {
        return CompositeFormat::Format(format, std::vector<Arg>{Arg(args)...});
    }

    static std::string Colored(std::string_view strOrigin, const engine::Color& color);
    static std::string Sized(std::string_view strOrigin, int nSize);
    static std::string Convert(std::string_view strOrigin, const std::vector<std::string>& strOption = {});

    // Length in UTF-16 units.
    static int Length(std::string_view text);
};

#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Composite formatting of a text with numbered placeholders, as in
// "{0} wins in {1:F1} s": items are {index[,alignment][:format]}, "{{" and "}}"
// stand for braces. Formats understood (invariant culture):
//   integers  D[n] X[n]/x[n] N[n] F[n] P[n] and custom patterns of 0 # , .
//   floats    F[n] N[n] P[n] E[n] and custom patterns; default is the shortest
//             text that reads back as the same value
//   others    written as they are (bool as True/False)
// A positive alignment pads on the left to that width, a negative one on the
// right. A malformed item, or one whose index has no argument, is copied as it
// stands and an error line "<item>は不正" is logged.
class CompositeFormat {
public:
    class Arg {
    public:
        template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, char>) Arg(T value)
            : m_value(Integer{static_cast<long long>(value), static_cast<int>(sizeof(T) * 8)}) {}
        Arg(bool value) : m_value(value) {}
        Arg(char value) : m_value(std::string(1, value)) {}
        Arg(double value) : m_value(value) {}
        Arg(float value) : m_value(value) {}
        Arg(const char* value) : m_value(std::string(value ? value : "")) {}
        Arg(std::string_view value) : m_value(std::string(value)) {}
        Arg(std::string value) : m_value(std::move(value)) {}

        // The argument written with a format text ("" for the default).
        std::string Text(std::string_view format) const;

    private:
        struct Integer {
            long long value;
            int bits;  // width of the original type, for hexadecimal of negatives
        };
        std::variant<Integer, double, float, bool, std::string> m_value;
    };

    static std::string Format(std::string_view format, const std::vector<Arg>& args);
};

#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "foundation/CompositeFormat.h"

// Development logging of any value, written as its text, at information or
// error level, with an optional scene object as context.
class ConditionalLog {
public:
    template <typename T>
    static void Log(const T& message, const engine::GameObject* context = nullptr) {
        engine::Log::Info(ToText(message), context);
    }
    template <typename T>
    static void LogError(const T& message, const engine::GameObject* context = nullptr) {
        engine::Log::Error(ToText(message), context);
    }

private:
    template <typename T>
    static std::string ToText(const T& message) {
        if constexpr (std::is_constructible_v<CompositeFormat::Arg, const T&>) {
            return CompositeFormat::Arg(message).Text("");
        } else {
            std::ostringstream out;
            out << message;
            return out.str();
        }
    }
};

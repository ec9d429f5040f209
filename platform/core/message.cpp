/*
 * Turns argument shapes and values into text, and picks a class's handler by exact message name
 * and argument shape.
 */
#include "platform/core/message.hpp"

namespace platform {

const char* shapeName(ArgShape s) {
    switch (s) {
        case ArgShape::None: return "no argument";
        case ArgShape::Int: return "int";
        case ArgShape::Float: return "float";
        case ArgShape::Text: return "text";
    }
    return "?";
}

std::string describeArg(const MessageArg& a) {
    switch (shapeOf(a)) {
        case ArgShape::None: return "";
        case ArgShape::Int: return std::to_string(std::get<int>(a));
        // Prints six decimals, so 1.5 reads "1.500000".
        case ArgShape::Float: return std::to_string(std::get<float>(a));
        case ArgShape::Text: return "\"" + std::get<std::string>(a) + "\"";
    }
    return "";
}

const MessageHandler* ClassInfo::find(std::string_view message, ArgShape shape) const {
    auto it = handlers.find(message);
    if (it == handlers.end()) return nullptr;
    // No conversion between shapes: an int never reaches a float handler. Of two handlers with the
    // same shape, the first registered wins.
    for (auto& h : it->second)
        if (h.shape == shape) return &h;
    return nullptr;
}

}  // namespace platform

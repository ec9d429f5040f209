/*
 * Joins the strings of product() with a caller's text into file and environment variable names,
 * and looks such variables up.
 */
#include "platform/core/product.hpp"

#include <cstdlib>

namespace platform {

std::string productName(std::string_view rest) {
    std::string name(product().fileStem);
    name += rest;
    return name;
}

std::string productVariable(std::string_view name) {
    std::string variable(product().envPrefix);
    variable += '_';
    variable += name;
    return variable;
}

const char* productEnvironment(std::string_view name) {
    const char* value = std::getenv(productVariable(name).c_str());
    // getenv's own pointer is handed on, so copy the text before the environment changes.
    return value && *value ? value : nullptr;
}

}  // namespace platform

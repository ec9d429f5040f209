/*
 * Judges a link purely by its characters, in order of length, scheme, every byte and then the
 * host, and the first failed test refuses it.
 */
#include "platform/services/browser.hpp"

#include <cctype>

namespace platform {

bool isWebLink(std::string_view url) {
    constexpr std::size_t kLongest = 2048;
    if (url.size() > kLongest) return false;
    std::string_view rest;
    // Only the link's side is lowered, so the scheme passed in must be lower case. On a match
    // `rest` views what follows it.
    auto startsWith = [&](std::string_view scheme) {
        if (url.size() < scheme.size()) return false;
        for (std::size_t i = 0; i < scheme.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
        rest = url.substr(scheme.size());
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    for (char c : url) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
    }
    // A host: up to the first '/', '?' or '#', without any user part.
    const std::size_t end = rest.find_first_of("/?#");
    // With `host:80/a?b`, `end` is 7 and the host is `host:80`; with no delimiter `end` is npos
    // and substr takes everything.
    const std::string_view host = rest.substr(0, end);
    if (host.empty() || host.find('@') != std::string_view::npos) return false;
    for (char c : host)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != ':' && c != '[' && c != ']')
            return false;
    return host.front() != '.' && host.front() != '-' && host.front() != ':';
}

}  // namespace platform

/*
 * Turns a language asset into a flat list of entries that labels look up by position or by key.
 * Parsing copies every text out of the XML tree, so the entries outlive the document. Scale
 * factors stay as raw text here and are checked only when parseScaleFactor is called on them.
 */
#include "localisation/text_asset.hpp"

#include <cmath>
#include <pugixml.hpp>

#include "platform/core/whole_number.hpp"

namespace zorvel {

namespace {

// Document order without recursion: a deeply nested asset must not take the stack.
void appendInnerText(const pugi::xml_node& top, std::string& out) {
    pugi::xml_node node = top;
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) out += node.value();
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            // Going down before sideways keeps document order: an entry holding x, a child with y,
            // then z gives "xyz".
            continue;
        }
        while (node != top && !node.next_sibling()) node = node.parent();
        // Climbing back to the top node ends the walk; moving on to its sibling would pull the
        // next entry's text into this one.
        if (node == top) break;
        node = node.next_sibling();
    }
}

}  // namespace

std::optional<TextAsset> TextAsset::parse(std::string_view xml, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    if (!r) {
        if (error) *error = std::string(r.description()) + " at byte " + std::to_string(r.offset);
        return std::nullopt;
    }
    const pugi::xml_node root = doc.first_child();
    if (root.type() != pugi::node_element) {
        if (error) *error = "no root element";
        return std::nullopt;
    }
    TextAsset asset;
    // Text standing directly under the root is a child node too, so it takes a position and shifts
    // the entries after it.
    for (const pugi::xml_node& child : root.children()) {
        TextEntry e;
        appendInnerText(child, e.text);
        if (const pugi::xml_attribute first = child.first_attribute()) e.factor = first.value();
        if (const pugi::xml_attribute key = child.attribute("k")) e.key = key.value();
        asset.entries_.push_back(std::move(e));
    }
    return asset;
}

const TextEntry* TextAsset::entry(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(k)];
}

const TextEntry* TextAsset::find(std::string_view key) const {
    // Entries without a "k" attribute hold an empty key, so an empty search would match the first
    // of them.
    if (key.empty()) return nullptr;
    for (const TextEntry& e : entries_)
        if (e.key == key) return &e;
    return nullptr;
}

std::optional<float> parseScaleFactor(std::string_view s) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && blank(s.back())) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    float f = 0;
    // " 0.8 " gives 0.8 and "10" is accepted, while "0", "-1" and "10.5" give nullopt.
    if (!platform::parseWhole(s, f) || !std::isfinite(f) || f <= 0 || f > 10) return std::nullopt;
    return f;
}

}  // namespace zorvel

#pragma once
// A language text asset: an XML document whose root element's child nodes
// are the entries, by position. An entry's text is its whole inner text; its
// scale factor is the value of its first attribute. Names are not looked at.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvel {

struct TextEntry {
    std::string text;
    std::optional<std::string> factor;  // the first attribute's value; none without attributes
    std::string key;                    // its "k" attribute: entries past the slot table are found by it
};

class TextAsset {
public:
    // nullopt, with the reason in `error`, when the text is not XML or has no root element.
    static std::optional<TextAsset> parse(std::string_view xml, std::string* error = nullptr);

    std::size_t size() const { return entries_.size(); }
    // Null past the last entry.
    const TextEntry* entry(int k) const;
    // The first entry with this key, wherever it stands; null when none has it.
    const TextEntry* find(std::string_view key) const;

private:
    std::vector<TextEntry> entries_;
};

// A scale factor as the assets write it ("0.8", "1", "1.25"), read the same
// under every locale. Nullopt unless the whole text (blanks around it aside)
// is a finite number in (0, 10].
std::optional<float> parseScaleFactor(std::string_view s);

}  // namespace zorvel

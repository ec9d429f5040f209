/*
 * Turns layer names into draw positions by linear search; set() also stores where the default
 * layer landed, which index() returns for an unknown name.
 */
#include "platform/render/sorting_layers.hpp"

#include <algorithm>

namespace platform {

void SortingLayers::set(const std::vector<std::string>& backToFront) {
    names_.clear();
    for (const std::string& name : backToFront)
        if (!name.empty() && std::find(names_.begin(), names_.end(), name) == names_.end()) names_.push_back(name);
    auto found = std::find(names_.begin(), names_.end(), kDefault);
    // insert() may reallocate, so its returned iterator replaces `found`; {"A", "B"} becomes
    // {"Default", "A", "B"} with defaultIndex_ 0.
    if (found == names_.end()) found = names_.insert(names_.begin(), std::string(kDefault));
    defaultIndex_ = static_cast<int>(found - names_.begin());
}

int SortingLayers::index(std::string_view layer) const {
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == layer) return static_cast<int>(i);
    return defaultIndex_;
}

}  // namespace platform

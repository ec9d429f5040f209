#pragma once
// The sorting layers' names, back to front, as the game gives them. Drawing
// sorts by a renderer's layer first; a name the list does not hold sorts
// where "Default" does. "Default" is always in the list: a list that leaves
// it out gets it at the back-most place, so every renderer has a place.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    SortingLayers() : names_{std::string(kDefault)} {}
    // Replaces the order; empty and repeated names are dropped.
    void set(const std::vector<std::string>& backToFront);

    // Position back to front: 0 is drawn first.
    int index(std::string_view layer) const;
    const std::string& front() const { return names_.back(); }
    const std::vector<std::string>& names() const { return names_; }

private:
    std::vector<std::string> names_;
    int defaultIndex_ = 0;
};

}  // namespace platform

#pragma once
// The focus order of a shown screen: its buttons (names with "Dugme", and the
// tutorial's panel) that are shown and have a collision shape, where the
// top-most camera that draws each sees it, in reading order: camera by
// camera, from the one whose highest shown button is highest (a scrolling
// roster keeps its place in the order as it scrolls), each camera's in rows from the top, each row left to right (right to left
// for a right-to-left language).

#include <string>
#include <vector>

#include "platform/engine/engine.hpp"

namespace zorvel {

struct FokusDugme {
    std::string ime;
    platform::Vec2 centar;    // screen pixels, origin bottom-left
    platform::Vec2 velicina;  // width and height on screen, in pixels
    bool vidljivo = false;    // inside its camera's view and on the screen
    int kamera = 0;           // the camera that shows it: 0 the top-most, then down
};

// Buttons under `root` (and root itself).
std::vector<FokusDugme> redosledFokusa(platform::Engine& e, platform::GameObject& root, bool sdesnaNalevo);
// Sorts buttons in reading order; apart for tests of the rule itself.
void poredajZaCitanje(std::vector<FokusDugme>& dugmad, bool sdesnaNalevo);

}  // namespace zorvel

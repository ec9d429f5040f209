/*
 * Keeps one shared list of layer names, whose order is the drawing order, and sets it on an
 * engine.
 */
#include "scenes/sorting_layers.hpp"

#include "platform/engine/engine.hpp"

namespace scenes {

const std::vector<std::string>& sortingLayers() {
    static const std::vector<std::string> order{"Zadnji", "Default", "Prvi"};
    return order;
}

void giveSortingLayers(platform::Engine& engine) { engine.sortingLayers().set(sortingLayers()); }

}  // namespace scenes

#pragma once
// Marks the chosen language in the settings: of the marks (one a language,
// in the order of menus::kJezici) only the one of the word stored under
// "jezik" shows; an unknown word shows none. Looks each frame the dialog is
// open, so a choice shows at once, whoever made it.

#include <vector>

#include "platform/core/behaviour.hpp"

namespace zorvel {

class OznakaJezika : public platform::Script<OznakaJezika> {
public:
    static constexpr const char* kClass = "OznakaJezika";
    static void reflect(platform::Reflect<OznakaJezika>& r);

    std::vector<platform::Obj> oznake;  // set with the scene

    void onEnable() override { update(); }
    void update() override;
};

}  // namespace zorvel

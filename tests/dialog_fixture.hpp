#pragma once
// Dialog tests: presses and releases at the window point where a named
// object is seen through the main camera, the back key, and a recorder of
// every dialog's enable and disable steps.

#include <string>
#include <vector>

#include "dialogs/kontrola_dijaloga.hpp"
#include "platform/render/camera.hpp"
#include "tests/game_fixture.hpp"

namespace testing_game {

// Added to a dialog object: writes "on N" and "off N" into a shared list.
class DialogSteps : public platform::Script<DialogSteps> {
public:
    static constexpr const char* kClass = "DialogSteps";
    std::vector<std::string>* out = nullptr;
    int number = 0;
    void onEnable() override { if (out) out->push_back("on " + std::to_string(number)); }
    void onDisable() override { if (out) out->push_back("off " + std::to_string(number)); }
};

class DialogTest : public GameTest {
protected:
    zorvel::KontrolaDijaloga& switcher() {
        return *engine().find(zorvel::names::Dijalozi)->get<zorvel::KontrolaDijaloga>();
    }
    platform::GameObject& dialogObject(int n) { return *switcher().dijalozi.at(static_cast<std::size_t>(n)); }
    // Numbers of the dialogs shown now.
    std::vector<int> shown() {
        std::vector<int> out;
        for (std::size_t i = 0; i < switcher().dijalozi.size(); ++i)
            if (switcher().dijalozi[i]->activeInHierarchy()) out.push_back(static_cast<int>(i));
        return out;
    }
    void open(int n) { send(zorvel::names::Dijalozi, zorvel::msg::KojiDijalog, n); }

    // Window pixel (y from the top) where the object's centre is seen.
    platform::Vec2 pointOf(std::string_view name) {
        platform::Obj o = engine().find(name);
        if (!o) throw std::runtime_error("no active object " + std::string(name));
        auto* cam = engine().find("Main Camera")->get<platform::Camera>();
        platform::Vec3 s = cam->worldToScreenPoint(o->transform().position());
        return {s.x, static_cast<float>(engine().screen().height()) - s.y};
    }
    // Press and release over the named object, one frame apart.
    void click(std::string_view name) {
        const platform::Vec2 p = pointOf(name);
        pressAt(p);
        releaseAt(p);
    }
    void backKey() { key("Escape"); }
};

}  // namespace testing_game

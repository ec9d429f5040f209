#pragma once
// Blends every obstacle piece (wall obstacles, ceiling, floor, the walls) to
// the palette pair the camera's background changer has stepped to, in step
// with the background.

#include <cstddef>
#include <vector>

#include "platform/core/behaviour.hpp"
#include "platform/core/math.hpp"

namespace zorvel {

class menjanjePozadinePrepreka : public platform::Script<menjanjePozadinePrepreka> {
public:
    static constexpr const char* kClass = "menjanjePozadinePrepreka";
    static void reflect(platform::Reflect<menjanjePozadinePrepreka>& r);

    // Set with the scene: indexed like the background palette, at least 25 entries.
    std::vector<platform::Color> boja;
    // Drawn instead of boja while the colour-safe option is on; indexed alike.
    std::vector<platform::Color> bojaBezbedna;

    // State.
    float t = 0;
    float duration = 1;
    // Gathered once at the first run; pieces hidden then are never recoloured.
    std::vector<platform::Obj> SvePreprekeLevoDesno;
    std::vector<platform::Obj> SvePreprekeGore;
    std::vector<platform::Obj> SvePreprekeDole;
    std::vector<platform::Obj> SvePreprekeOstale;

    void start() override;
    void update() override;

private:
    // The entry on show between blends and the set it came from, so that
    // turning the option on or off repaints the pieces at once.
    std::size_t naPrikazu = 0;
    bool bezbednaNaPrikazu = false;
    void oboji(const platform::Color& c);
};

}  // namespace zorvel

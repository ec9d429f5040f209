#pragma once
// The wall obstacles: at each wall touch the fish asks for a count, and this
// draws which slots slide out. In single player the wall just touched clears at
// once and the wall ahead fills 0.15 s later; in a duel both walls show the
// same slots and the whole layout is re-drawn 0.2 s after each message.

#include <string_view>
#include <vector>

#include "foundation/shared_flags.hpp"
#include "platform/core/behaviour.hpp"

namespace zorvel {

class PreprekeLevoDesno : public platform::Script<PreprekeLevoDesno>, public flags::PreprekeLevoDesno {
public:
    static constexpr const char* kClass = "PreprekeLevoDesno";
    static void reflect(platform::Reflect<PreprekeLevoDesno>& r);

    // Set with the scene; index = slot, the same order on both walls.
    std::vector<platform::Obj> preprekeDesno;
    std::vector<platform::Obj> preprekeLevo;

    std::vector<int> lista;  // scratch for the shuffles, empty between them
    int brojPreprekaDesno = 0;
    int brojPreprekaLevo = 0;
    bool upaljeno = false;  // a duel layout is out
    // How many the duel layout now out was shown with: the next message
    // overwrites brojPreprekaDesno before the old layout is taken in.
    int brojPrikazanihUDuelu = 0;

    // Messages.
    void kolikoPreprekaDesno(int n);
    void kolikoPreprekaLevo(int n);

    void Nuluj_Niz();

    void NapraviNizDesno();
    void NapraviNizLevo();
    void NapraviNizZaDuel();

    void PrikaziPreprekuDesno();
    void PrikaziPreprekuLevo();
    void PrikaziPreprekuLevoiDesno();
    void UgasiPreprekeDesno();
    void UgasiPreprekeLevo();
    void UgasiPreprekeLevoiDesno();

    platform::Sequence PDesno();
    platform::Sequence PLevo();
    platform::Sequence PrikaziPrepreke();
    platform::Sequence UgasiPrepreke();

    void awake() override;

private:
    void shuffle(std::size_t n, flags::SlotTable& into);
    int naZidu(int n, std::size_t naZidu, std::string_view poruka) const;
    int naObaZida() const;
    void duelLayout();
};

}  // namespace zorvel

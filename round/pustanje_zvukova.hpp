#pragma once
// The sound player on "Zvuci": plays sound sources by number while sound is on.

#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/core/behaviour.hpp"

namespace zorvel {

class PustanjeZvukova : public platform::Script<PustanjeZvukova> {
public:
    static constexpr const char* kClass = "PustanjeZvukova";
    static void reflect(platform::Reflect<PustanjeZvukova>& r);

    std::vector<platform::Ref<platform::AudioSource>> dugmici;  // found by the clip of a number

    void PustiZvuk(int broj);
    void UgasiZvuk(int broj);
    void start() override;

private:
    platform::AudioSource* source(int broj);
};

}  // namespace zorvel

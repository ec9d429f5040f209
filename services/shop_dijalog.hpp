#pragma once
// The coin shop, dialog 5, on "ShopDijalog": a rewarded video and five social
// actions through the host activity, and the coin balance kept current (when
// the shop opens, at a social action, after a paid video or a reported VK
// share, and when the app resumes).

#include <string>
#include <vector>

#include "dialogs/dijalog.hpp"
#include "platform/render/renderer.hpp"
#include "platform/services/host_method.hpp"

namespace zorvel {

class ShopDijalog : public dialogs::Dijalog<ShopDijalog> {
public:
    static constexpr const char* kClass = "ShopDijalog";
    static void reflect(platform::Reflect<ShopDijalog>& r);

    static constexpr int kNagrada = 100;  // coins a social action pays

    // Set with the scene.
    platform::Ref<platform::TextLabel> ukupnoNovcica;
    std::vector<platform::Obj> igrac;  // hidden whenever the shop opens

    void onEnable() override;
    void onApplicationPause(bool paused) override;
    void PodesiEkrane();
    void PustiVideoReklame();

protected:
    Keys kljucevi() const override;
    void posleCekanja(const std::string& key) override;
    bool imaNazad() const override { return true; }
    void nazad() override;

private:
    platform::Sequence podesiTeskt();
    void prikaziNovcice();
    void drustvenaAkcija(platform::HostMethod metoda, std::string_view kljuc, std::string_view vrednost);
};

}  // namespace zorvel

#pragma once
// The game-over dialog, dialog 1, opened 1.5 s after a single-player death:
// the round's score, the best score, the coins and the count of loads, with
// Restart (an interstitial request at the click, the main scene 0.34 s later)
// and Share (a PNG of the screen, "zorvel.png" in the cache folder, handed
// to the share sheet). Back key: restart at once.

#include "foundation/shared_flags.hpp"
#include "dialogs/dijalog.hpp"
#include "platform/render/renderer.hpp"

namespace zorvel {

class KrajDijalog : public dialogs::Dijalog<KrajDijalog> {
public:
    static constexpr const char* kClass = "KrajDijalog";
    static void reflect(platform::Reflect<KrajDijalog>& r);

    static constexpr const char* kSlika = "zorvel.png";
    static constexpr const char* kTema = "Zorvel";  // the share's subject

    // Set with the scene.
    platform::Obj TrenutniSkorVeliki;
    platform::Ref<platform::TextLabel> trenutniSkor;
    platform::Ref<platform::TextLabel> Novcici;
    platform::Ref<platform::TextLabel> BestSkor;
    platform::Ref<platform::TextLabel> UkupnoSesija;

    platform::Sequence ShareScreenshot();

    void awake() override;
    void onEnable() override;
    void start() override;

protected:
    Keys kljucevi() const override;
    void klik(const std::string& key) override;
    void posleCekanja(const std::string& key) override;
    bool imaNazad() const override { return true; }
    void nazad() override;

private:
    void askForInterstitial();
};

}  // namespace zorvel

#pragma once
// A dialog whose screen is still to be built: a title and a Back button that,
// like the back key, return to the main menu (or, in the duel's place, leave
// the duel and reload the main scene). Keeps the dialog numbers whole until
// the real dialog takes its place.

#include "menus/dijalog.hpp"

namespace zorvel {

class PrivremeniDijalog : public menus::Dijalog<PrivremeniDijalog> {
public:
    static constexpr const char* kClass = "PrivremeniDijalog";
    static void reflect(platform::Reflect<PrivremeniDijalog>& r) {
        protokol(r);
        r.field("napustiDuel", &PrivremeniDijalog::napustiDuel);
    }

    bool napustiDuel = false;  // set with the scene

protected:
    Keys kljucevi() const override;
    void posleCekanja(const std::string& key) override;
    bool imaNazad() const override { return true; }
    void nazad() override;
};

}  // namespace zorvel

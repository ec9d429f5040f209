#include "menus/privremeni_dijalog.hpp"

#include <array>

#include "foundation/names.hpp"

namespace zorvel {

namespace {
constexpr std::array<std::string_view, 1> kKeys = {"BackDugme"};
}

PrivremeniDijalog::Keys PrivremeniDijalog::kljucevi() const { return kKeys; }

void PrivremeniDijalog::posleCekanja(const std::string&) { nazad(); }

void PrivremeniDijalog::nazad() { send(find(names::Dijalozi), msg::KojiDijalog, 0); }

}  // namespace zorvel

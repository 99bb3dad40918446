// The catalogue lists and the group menu.
#include "shell/catalogue.h"

namespace shell {

int ShownRows(Shell& s, std::uint8_t w) { return toolkit::ShownRows(s.tk, w); }

void DrawCatalogWindow(Shell& s, std::uint8_t w) { toolkit::DrawGroupList(s.tk, w); }

void HandleCatalogWindow(Shell& s) {
  toolkit::HandleGroupList(s.tk, s.dictionary, s.append_to_field, s.current_button == 6);
}

}  // namespace shell

// Mouse cursor show and hide.
#include "toolkit/mouse_cursor.h"

namespace toolkit {

// Passes a show or hide on to the driver only when the hidden flag changes. Without a driver the
// flag still follows, and a reset leaves it set to hidden.
void ResetMouse(MouseCursor& cursor) {
  cursor.present = cursor.driver != nullptr && cursor.driver->Reset();
  cursor.hidden = true;
}

void ShowMouse(MouseCursor& cursor) {
  if (!cursor.hidden) return;
  if (cursor.driver != nullptr) cursor.driver->Show();
  cursor.hidden = false;
}

void HideMouse(MouseCursor& cursor) {
  if (cursor.hidden) return;
  if (cursor.driver != nullptr) cursor.driver->Hide();
  cursor.hidden = true;
}

}  // namespace toolkit

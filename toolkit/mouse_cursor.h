// The mouse cursor's show and hide, with which every drawing routine
// brackets itself: a flag keeps the driver's hide counter at 0 or 1.
#pragma once

#include "toolkit/event_ring.h"

namespace toolkit {

struct MouseCursor {
  MouseDriver* driver = nullptr;  // none: no mouse in this run
  bool hidden = true;
  bool present = false;           // what the reset learnt; kept, not used
};

void ResetMouse(MouseCursor& cursor);
void ShowMouse(MouseCursor& cursor);
void HideMouse(MouseCursor& cursor);

// Hides the cursor for the lifetime of a drawing routine.
class CursorHidden {
 public:
  explicit CursorHidden(MouseCursor& cursor) : cursor_(cursor) { HideMouse(cursor_); }
  ~CursorHidden() { ShowMouse(cursor_); }
  CursorHidden(const CursorHidden&) = delete;
  CursorHidden& operator=(const CursorHidden&) = delete;

 private:
  MouseCursor& cursor_;
};

}  // namespace toolkit

// The mouse pointer kept hidden while a routine draws, for an edition that
// asks for it (and only when the program found a mouse).
#pragma once

#include "pc/input/mouse.h"
#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

class HiddenPointer {
 public:
  HiddenPointer(const ToolkitState& kit, bool wanted) : hidden_(wanted && kit.mouse_present) {
    if (hidden_) pc::mouse::HideCursor();
  }
  explicit HiddenPointer(const ToolkitState& kit) : HiddenPointer(kit, kit.edition.hides_pointer) {}
  ~HiddenPointer() {
    if (hidden_) pc::mouse::ShowCursor();
  }
  HiddenPointer(const HiddenPointer&) = delete;
  HiddenPointer& operator=(const HiddenPointer&) = delete;

 private:
  bool hidden_;
};

}  // namespace pictoolkit

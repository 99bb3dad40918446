// Compaction of the current base from its menu, with a percent bar in the
// message window.
#pragma once

#include "kbedit/kbedit_state.h"

namespace kbedit {

// Compacts the element base when its menu (43) is on top, the standard base
// when 49 is.
void RunCompaction(KbEdit& s);

}  // namespace kbedit

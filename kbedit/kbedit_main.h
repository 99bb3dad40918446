// The knowledge-base editor's start, event loop and end.
#pragma once

#include "kbedit/kbedit_state.h"

#include <functional>

namespace kbedit {

// Starts the editor in the working directory (SYSTEM), runs it until code
// 17 and ends it; the exit code (1 when hyp_.con is missing or damaged).
int KbEditMain();

// The event loop over a started editor: `wait` runs while the ring is empty.
void RunEventLoop(KbEdit& s, const std::function<void()>& wait);
// One pass of the loop over the event waiting in the ring; false when none waited.
bool HandleOneEvent(KbEdit& s);
// Frees the entry the loop is handling, for a dialog that reads the ring
// itself; the loop then leaves it alone.
void ReleaseHandledEvent(KbEdit& s);
// Drops the events that came in after the one being handled (keys typed
// while another program ran).
void DropWaitingEvents(KbEdit& s);

}  // namespace kbedit

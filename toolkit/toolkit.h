// The state of the window and event toolkit in one program: the adapter and
// graphics library it draws with, the text writers, the event ring, the
// mouse cursor, the windows and their list records, the key buttons.
#pragma once

#include "pc/machine/clock.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/buttons.h"
#include "toolkit/event_ring.h"
#include "toolkit/list_record.h"
#include "toolkit/mouse_cursor.h"
#include "toolkit/profile.h"
#include "toolkit/windows.h"

#include <array>
#include <functional>

namespace toolkit {

struct Toolkit {
  Toolkit(pc::Ega& adapter, pc::Graph& library, const Profile& edition = kShellProfile)
      : ega(adapter), graph(library), text(adapter), profile(&edition) {}

  pc::Ega& ega;
  pc::Graph& graph;
  BitmapText text;
  const Profile* profile;
  EventRing events;
  MouseCursor cursor;
  WindowTable windows;
  std::array<ListRecord, kWindowCount> lists{};
  KeyBar keys;
  // The machine's timed delay in milliseconds (button animations).
  std::function<void(int)> delay = [](int ms) { pc::clock::Delay(static_cast<unsigned>(ms)); };
  pc::graph::Palette saved_palette{};  // read by SetShellPalette, not used afterwards
};

}  // namespace toolkit

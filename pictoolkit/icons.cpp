// Button icons.
#include "pictoolkit/icons.h"

#include "pictoolkit/pic_toolkit.h"

namespace pictoolkit {

void DrawIcon(PicToolkit& tk, int x, int y, int n) {
  if (n < 0 || n >= kIconCount) return;
  tk.graph.SetColour(0);
  if (n < kFirstSmallIcon) tk.graph.Rectangle(x - 1, y - 1, x + 65, y + 28);
  else if (n != kScrollThumbIcon) tk.graph.Rectangle(x - 1, y - 1, x + 20, y + 12);
  imaging::PutBuffer(tk.ega, tk.icons.normal[static_cast<std::size_t>(n)], tk.graph.ActivePage(), x, y,
                     imaging::kPutCopy);
}

}  // namespace pictoolkit

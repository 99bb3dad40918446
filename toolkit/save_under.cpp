// Save-under of the toolkit's windows.
#include "toolkit/save_under.h"

#include "pc/dos/dos.h"
#include "pc/dos/dos_file.h"
#include "pc/dos/heap.h"
#include "pc/dos/run_error.h"
#include "toolkit/toolkit.h"

#include <string>
#include <vector>

namespace toolkit {
namespace {

// Keeps the screen area a window will cover and brings it back later. SaveUnderWindow tries the
// heap first, then a file, and notes the way taken in the record's save_mode; RestoreUnderWindow
// follows that note and resets it. The save must come before the window is drawn, and the corners
// must not change in between. Overlapping windows have to be restored top first, since a saved
// image also overwrites whatever was drawn above it later.
constexpr std::uint32_t kLargestHeapBlock = 65520;
// On a 640 by 350 screen a window too large for one block has at least 204 rows and so crosses
// this row, and each half, at four bits a pixel, stays below the block limit.
constexpr int kSplitRow = 174;  // the upper half ends here, the lower starts at 175

// An image block taken from the heap budget; empty when the heap refuses it.
std::vector<std::uint8_t> ClaimImage(std::uint32_t size) {
  if (!pc::HeapClaim(size)) return {};
  return std::vector<std::uint8_t>(size);
}

// Gives back exactly what ClaimImage took, since the vector's size is the claimed size; it must be
// read before the clear. An empty image gives back 0 bytes.
void ReleaseImage(std::vector<std::uint8_t>& image) {
  pc::HeapRelease(static_cast<std::uint32_t>(image.size()));
  image.clear();
  image.shrink_to_fit();
}

// Window 12 uses "12.win", so windows saved at the same time do not overwrite each other's file.
std::string BackgroundFileName(std::uint8_t w) { return std::to_string(w) + ".win"; }

bool SaveToFile(Toolkit& tk, std::uint8_t w, const WindowRecord& r) {
  const std::uint32_t row_size = pc::Graph::ImageSize(r.x1, r.y1, r.x2, r.y1);
  std::vector<std::uint8_t> row = ClaimImage(row_size);
  // The file way still needs heap for one row; a refusal here is a run error, not a fall back to
  // redrawing.
  if (row.empty()) pc::RunError(pc::kRunHeapOverflow);
  pc::dos::File file;
  bool ok = file.Create(BackgroundFileName(w)) == pc::dos::kOk;
  for (int y = r.y1; ok && y <= r.y2; ++y) {
    tk.graph.GetImage(r.x1, y, r.x2, y, row);
    std::size_t written = 0;
    ok = file.Write(row.data(), row.size(), written) == pc::dos::kOk && written == row.size();
  }
  // Close stands first so that it runs after a failed write too, and its own failure also counts.
  ok = file.Close() == pc::dos::kOk && ok;
  ReleaseImage(row);
  if (!ok) pc::dos::Delete(BackgroundFileName(w));
  return ok;
}

// A failure midway leaves the rows already put on the screen; the caller then redraws the windows
// beneath. The file is deleted either way.
bool RestoreFromFile(Toolkit& tk, std::uint8_t w, const WindowRecord& r) {
  const std::uint32_t row_size = pc::Graph::ImageSize(r.x1, r.y1, r.x2, r.y1);
  std::vector<std::uint8_t> row = ClaimImage(row_size);
  if (row.empty()) pc::RunError(pc::kRunHeapOverflow);
  pc::dos::File file;
  bool ok = file.Open(BackgroundFileName(w), pc::dos::OpenMode::kRead) == pc::dos::kOk;
  for (int y = r.y1; ok && y <= r.y2; ++y) {
    std::size_t got = 0;
    ok = file.Read(row.data(), row.size(), got) == pc::dos::kOk && got == row.size();
    if (ok) tk.graph.PutImage(r.x1, y, row, pc::graph::kCopyPut);
  }
  file.Close();
  ReleaseImage(row);
  pc::dos::Delete(BackgroundFileName(w));
  return ok;
}

// The windows still open that overlap the closed one draw themselves again.
void RedrawWindowsBeneath(Toolkit& tk, const WindowRecord& closed) {
  const WindowStack& stack = tk.windows.stack;
  // From the bottom up, so that upper windows cover lower ones. The closed window must be off the
  // stack by now, or it would overlap itself and be drawn again.
  for (int i = 1; i <= stack.depth; ++i) {
    const std::uint8_t w = stack.entries[static_cast<std::size_t>(i)];
    const WindowRecord& r = Window(tk, w);
    if (r.x2 < closed.x1 || r.x1 > closed.x2 || r.y2 < closed.y1 || r.y1 > closed.y2) continue;
    DrawWindow(tk, r);
    tk.windows.draw_table[w]();
  }
}

}  // namespace

void SaveUnderWindow(Toolkit& tk, std::uint8_t w) {
  WindowRecord& r = Window(tk, w);
  // A second save would take the open window itself as its background.
  if (r.save_mode != kSavedNothing) return;
  CursorHidden hidden(tk.cursor);
  const std::uint32_t estimate =
      static_cast<std::uint32_t>((r.x2 - r.x1 + 9) * (r.y2 - r.y1)) / 2 + 4;
  if (pc::MemAvail() > estimate) {
    if (estimate < kLargestHeapBlock) {
      r.saved_image = ClaimImage(pc::Graph::ImageSize(r.x1, r.y1, r.x2, r.y2));
      if (!r.saved_image.empty()) {
        tk.graph.GetImage(r.x1, r.y1, r.x2, r.y2, r.saved_image);
        r.save_mode = kSavedImage;
        return;
      }
    } else {
      r.saved_image = ClaimImage(pc::Graph::ImageSize(r.x1, r.y1, r.x2, kSplitRow));
      r.second_half = ClaimImage(pc::Graph::ImageSize(r.x1, kSplitRow + 1, r.x2, r.y2));
      if (!r.saved_image.empty() && !r.second_half.empty()) {
        tk.graph.GetImage(r.x1, r.y1, r.x2, kSplitRow, r.saved_image);
        tk.graph.GetImage(r.x1, kSplitRow + 1, r.x2, r.y2, r.second_half);
        r.save_mode = kSavedHalves;
        return;
      }
      // One of the two claims may have succeeded; its bytes must go back before the file way is
      // tried.
      ReleaseImage(r.saved_image);
      ReleaseImage(r.second_half);
    }
  }
  r.save_mode = SaveToFile(tk, w, r) ? kSavedInFile : kSavedRedraw;
}

void RestoreUnderWindow(Toolkit& tk, std::uint8_t w) {
  WindowRecord& r = Window(tk, w);
  CursorHidden hidden(tk.cursor);
  switch (r.save_mode) {
    case kSavedImage:
      tk.graph.PutImage(r.x1, r.y1, r.saved_image, pc::graph::kCopyPut);
      ReleaseImage(r.saved_image);
      break;
    case kSavedHalves:
      tk.graph.PutImage(r.x1, r.y1, r.saved_image, pc::graph::kCopyPut);
      tk.graph.PutImage(r.x1, kSplitRow + 1, r.second_half, pc::graph::kCopyPut);
      ReleaseImage(r.saved_image);
      ReleaseImage(r.second_half);
      break;
    case kSavedInFile:
      if (!RestoreFromFile(tk, w, r)) RedrawWindowsBeneath(tk, r);
      break;
    case kSavedRedraw:
      RedrawWindowsBeneath(tk, r);
      break;
    default:
      break;
  }
  r.save_mode = kSavedNothing;
}

}  // namespace toolkit

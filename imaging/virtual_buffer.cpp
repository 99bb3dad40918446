// Virtual buffers: rectangles of page pixels, one byte a pixel, whose
// planar size is claimed from the heap budget.
#include "imaging/virtual_buffer.h"

#include <algorithm>
#include <span>
#include <vector>

#include "imaging/page_pixels.h"
#include "pc/dos/heap.h"

namespace imaging {
namespace {

// Sizes are 16-bit words, as in the programs that ask for them.
constexpr int kLargestSide = 65535;

// One slot of the handle table. Capacity is what the heap claim covers, while width and height
// describe the pixels held now. Rows are stored without gaps, so pixel (c, r) is at r * width + c.
struct Buffer {
  bool used = false;
  int capacity_width = 0, capacity_height = 0;
  // Exactly what FreeBuffer gives back, so it must follow each successful claim.
  std::uint32_t claimed = 0;
  int width = 0, height = 0;  // what the last fill took
  std::vector<std::uint8_t> pixels;
};

// The buffers of this program; handle h is slot h - 1.
std::vector<Buffer>& Buffers() {
  static std::vector<Buffer> buffers;
  return buffers;
}

// Null, negative, too large and freed handles all give nullptr. The pointer must not be kept
// across CreateBuffer, which may move the table as it grows.
Buffer* Find(KitBuffer handle) {
  std::vector<Buffer>& all = Buffers();
  if (handle <= 0 || static_cast<std::size_t>(handle) > all.size()) return nullptr;
  Buffer& b = all[static_cast<std::size_t>(handle - 1)];
  return b.used ? &b : nullptr;
}

// Makes room for w x h: the difference to what the buffer holds is claimed.
bool Reserve(Buffer& b, int width, int height) {
  // Each side grows on its own: a 300 x 100 buffer asked for 100 x 200 becomes 300 x 200, and its
  // claim goes from 15200 to 30400 bytes.
  const int w = std::max(b.capacity_width, width), h = std::max(b.capacity_height, height);
  const std::uint32_t bytes = BufferBytes(w, h);
  // A refused claim returns before any field changes, so the buffer stays usable at its old size.
  if (bytes > b.claimed && !pc::HeapClaim(bytes - b.claimed)) return false;
  b.claimed = std::max(bytes, b.claimed);
  b.capacity_width = w;
  b.capacity_height = h;
  return true;
}

std::uint8_t Combine(std::uint8_t page, std::uint8_t buffer, int operation) {
  switch (operation) {
    case kPutAnd: return page & buffer;
    case kPutOr: return page | buffer;
    case kPutXor: return page ^ buffer;
    default: return buffer;
  }
}

}  // namespace

// Widths round up to whole bytes, so 9 pixels take 4 * 2 = 8 bytes a row. Even 65535 x 65535 gives
// 2147450880, which fits the result.
std::uint32_t BufferBytes(int width, int height) {
  return 4u * static_cast<std::uint32_t>((width + 7) / 8) * static_cast<std::uint32_t>(height);
}

KitResult CreateBuffer(int width, int height, KitBuffer& out) {
  out = kNullBuffer;
  if (CurrentDisplay() == 0) return kKitNoDisplay;
  Buffer b;
  b.used = true;
  // Claimed before a slot is chosen, so a failure leaves the table unchanged.
  if (!Reserve(b, std::clamp(width, 1, kLargestSide), std::clamp(height, 1, kLargestSide)))
    return kKitNoMemory;
  std::vector<Buffer>& all = Buffers();
  // Freed slots are used again before the table grows, so a handle number can return for a new
  // buffer.
  auto free_slot = std::find_if(all.begin(), all.end(), [](const Buffer& s) { return !s.used; });
  if (free_slot == all.end()) free_slot = all.insert(all.end(), Buffer{});
  *free_slot = std::move(b);
  out = static_cast<KitBuffer>(free_slot - all.begin() + 1);
  return kKitOk;
}

// Corners may come in either order. The cut happens before the copy, so columns -10 to 20 become 0
// to 20 and the buffer's first column is page column 0.
KitResult FillBuffer(const pc::Ega& ega, KitBuffer handle, int page, int x1, int y1, int x2, int y2) {
  Buffer* b = Find(handle);
  if (b == nullptr) return kKitBadBuffer;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, pc::kScreenWidth - 1);
  y2 = std::min(y2, PageRows(page) - 1);
  // Also catches a page with no rows, for which y2 has become -1.
  if (x2 < x1 || y2 < y1) return kKitOffPage;
  const int w = x2 - x1 + 1, h = y2 - y1 + 1;
  // Comes before the new extent is stored, so running out of memory keeps the previous contents.
  if (!Reserve(*b, w, h)) return kKitNoMemory;
  b->width = w;
  b->height = h;
  b->pixels.resize(static_cast<std::size_t>(w) * h);
  for (int r = 0; r < h; ++r)
    ReadPageRow(ega, page, x1, y1 + r, std::span(b->pixels).subspan(static_cast<std::size_t>(r) * w, static_cast<std::size_t>(w)));
  return kKitOk;
}

// A buffer that was never filled has no rows, so putting it draws nothing and still succeeds.
KitResult PutBuffer(pc::Ega& ega, KitBuffer handle, int page, int x, int y, int operation) {
  const Buffer* b = Find(handle);
  if (b == nullptr) return kKitBadBuffer;
  // The range test relies on the operations being numbered without gaps, from kPutCopy to kPutXor.
  if (operation < kPutCopy || operation > kPutXor) return kKitBadOperation;
  if (PageRows(page) == 0) return kKitOffPage;
  std::vector<std::uint8_t> row(static_cast<std::size_t>(b->width));
  for (int r = 0; r < b->height; ++r) {
    const std::uint8_t* source = b->pixels.data() + static_cast<std::size_t>(r) * b->width;
    if (operation == kPutCopy) {
      DrawPageRow(ega, page, x, y + r, std::span(source, row.size()));
      continue;
    }
    // The other operations need the page's present pixels, which are combined in place and written
    // back.
    ReadPageRow(ega, page, x, y + r, row);
    for (std::size_t c = 0; c < row.size(); ++c) row[c] = Combine(row[c], source[c], operation);
    DrawPageRow(ega, page, x, y + r, row);
  }
  return kKitOk;
}

KitResult BufferExtent(KitBuffer handle, int& width, int& height) {
  const Buffer* b = Find(handle);
  if (b == nullptr) return kKitBadBuffer;
  width = b->width;
  height = b->height;
  return kKitOk;
}

// The claim is released before the slot is reset, since the reset clears the amount. Nulling the
// handle makes a second call with it harmless.
void FreeBuffer(KitBuffer& handle) {
  if (Buffer* b = Find(handle); b != nullptr) {
    pc::HeapRelease(b->claimed);
    *b = Buffer{};
  }
  handle = kNullBuffer;
}

}  // namespace imaging

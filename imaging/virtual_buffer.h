// The kit's virtual screen buffers: a rectangle of a page kept aside and put
// back, or elsewhere, with one of four put operations. A buffer's memory is
// taken from the program's heap budget, so a program that asks for more
// than it has gets a kit error, not a crash.
//
//   KitBuffer b;
//   if (CreateBuffer(300, 200, b) == kKitOk &&
//       FillBuffer(ega, b, 1, 0, 0, 248, 160) == kKitOk)
//     PutBuffer(ega, b, 0, x, y, kPutCopy);
//   FreeBuffer(b);
#pragma once

#include <cstdint>

#include "imaging/picture_kit.h"

namespace imaging {

// A buffer handle; the null handle names no buffer and FreeBuffer ignores it.
using KitBuffer = int;
inline constexpr KitBuffer kNullBuffer = 0;

// Put operations: what a buffer's pixel does to the page's.
enum PutOperation : int { kPutCopy = 0, kPutAnd = 1, kPutOr = 2, kPutXor = 3 };

// The bytes a buffer of w x h takes: four planes of whole bytes a row.
std::uint32_t BufferBytes(int width, int height);

// A buffer of at least 1 x 1 (at most 65535 a side) for the selected display type (-1 without one,
// -17 when the heap budget cannot hold it); out stays null on failure.
KitResult CreateBuffer(int width, int height, KitBuffer& out);

// Takes the rectangle (x1, y1)-(x2, y2) of page 0 or 1, bounds included and
// cut to the page, into the buffer. A rectangle larger than the buffer
// makes it grow, as far as the heap budget allows.
KitResult FillBuffer(const pc::Ega& ega, KitBuffer buffer, int page, int x1, int y1, int x2, int y2);

// Puts what the buffer holds with its top-left pixel at (x, y) of page 0 or
// 1; what falls off the page is left out.
KitResult PutBuffer(pc::Ega& ega, KitBuffer buffer, int page, int x, int y, int operation);

// The size of what the buffer holds (0 x 0 before its first fill).
KitResult BufferExtent(KitBuffer buffer, int& width, int& height);

// Gives the buffer's memory back and makes the handle null.
void FreeBuffer(KitBuffer& buffer);

}  // namespace imaging

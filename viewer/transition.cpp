// The strip effects.
#include "viewer/transition.h"

#include "imaging/virtual_buffer.h"

namespace viewer {
namespace {

constexpr int kHiddenPage = 1, kVisiblePage = 0;

// Carries the strip buffer and the first error of an effect. Once `result` holds an error, `Copy`
// does nothing more, so the loops below need no checks of their own.
struct Strips {
  TransitionTarget& target;
  imaging::KitBuffer buffer = imaging::kNullBuffer;
  int result = imaging::kKitOk;

  // (x1, y1)-(x2, y2) of the hidden page to (tx, ty) of the visible one.
  void Copy(int x1, int y1, int x2, int y2, int tx, int ty) {
    if (result != imaging::kKitOk) return;
    result = imaging::FillBuffer(target.ega, buffer, kHiddenPage, x1, y1, x2, y2);
    if (result == imaging::kKitOk) result = imaging::PutBuffer(target.ega, buffer, kVisiblePage, tx, ty, imaging::kPutCopy);
  }
  void Black(int x1, int y1, int x2, int y2) {
    target.graph.SetFillStyle(pc::graph::kSolidFill, 0);
    target.graph.Bar(x1, y1, x2, y2);
  }
};

}  // namespace

int PlayTransition(TransitionTarget& target, int type, int x, int y, int mode, int w, int h) {
  // Black strips are drawn as bars without reading the hidden page, so this case creates no
  // buffer.
  const bool black = mode == CLOSE_TO_BLACK && (type == kFromTheMiddle || type == kToTheMiddle);
  Strips s{target};
  if (!black) {
    int bw = 0, bh = 0;
    switch (type) {
      // Sizes of one strip. Both ends are included, so columns g to g + 10 need a width of 11; the
      // row strips are 6 rows high and fit into 10.
      case kColumnsInwards: bw = 11, bh = 400; break;
      case kFromTheMiddle:
      case kToTheMiddle:
      case kThreeBandsClosing: bw = 650, bh = 10; break;
      default: return imaging::kKitOk;
    }
    if (const auto r = imaging::CreateBuffer(bw, bh, s.buffer); r != imaging::kKitOk) return r;
  }
  switch (type) {
    case kColumnsInwards:
      for (int i = 0; i <= w / 20; ++i) {
        // With w 640 the left strips run from 0 up to 320 and the right ones from 630 down to 310,
        // so they meet in the middle.
        const int g = 10 * i;
        s.Copy(g, 0, g + 10, h, x + g, y);
        s.Copy(w - g - 10, 0, w - g, h, x + w - g - 10, y);
      }
      break;
    case kFromTheMiddle:
      for (int i = 0; i <= h / 10 - 1; ++i) {
        // With h 100 the strips start at 45 and 50 and end at 0 and 95.
        const int up = h / 2 - 5 * i - 5, down = h / 2 + 5 * i;
        if (black) {
          s.Black(x, y + up, x + w, y + up + 5);
          s.Black(x, y + down, x + w, y + down + 5);
        } else {
          s.Copy(0, up, w, up + 5, x, y + up);
          s.Copy(0, down, w, down + 5, x, y + down);
        }
      }
      break;
    case kToTheMiddle:
      for (int i = 0; i <= h / 10; ++i) {
        // The reverse path: with h 100 from 0 and 95 to 50 and 45, the last step crossing the
        // middle.
        const int top = 5 * i, bottom = h - 5 * i - 5;
        if (black) {
          s.Black(x, y + top, x + w, y + top + 5);
          s.Black(x, y + bottom, x + w, y + bottom + 5);
          if (target.delay) target.delay(50);
        } else {
          s.Copy(0, top, w, top + 5, x, y + top);
          s.Copy(0, bottom, w, bottom + 5, x, y + bottom);
        }
      }
      break;
    case kThreeBandsClosing:
      for (int i = 0; i <= h / 6 - 1; ++i)
        for (int j = 0; j <= 2; ++j) {
          // Each band closes from its two edges. With h 300 a band has 100 rows: band 1 starts at
          // rows 100 and 200 and, after 50 steps, ends at 149 and 151.
          const int band = (2 * h / 6) * j;
          s.Copy(0, i + 2 * j * h / 6, w, i + 2 * j * (h / 6) + 1, x, y + band + i);
          s.Copy(0, 2 * (j + 1) * h / 6 - i, w, 2 * (j + 1) * (h / 6) - i + 1, x, y + (2 * h / 6) * (j + 1) - i);
        }
      break;
    default: break;
  }
  imaging::FreeBuffer(s.buffer);
  return s.result;
}

}  // namespace viewer

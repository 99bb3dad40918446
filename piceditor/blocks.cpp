// Block copy, transforms and placing over the kit's buffers.
#include "piceditor/blocks.h"

#include <vector>

#include "pc/dos/dos.h"
#include "pictoolkit/block_transform.h"
#include "pictoolkit/fonts.h"

namespace piceditor {

// Copies blocks of page 0 into a buffer, transforms them and places them again. Work that needs
// scratch space borrows the corner of page 1, between SaveHiddenCorner and RestoreHiddenCorner.
// Kit codes pass through ReportKitError, which shows failures and returns the code unchanged, so
// callers can stop on it.
int ReportKitError(pictoolkit::ToolkitState& kit, int code) {
  if (code == imaging::kKitOk) return code;
  if (kit.services.show_kit_error) kit.services.show_kit_error(code);
  if (kit.services.clear_status_line) kit.services.clear_status_line();
  return code;
}

// Items count from 1 and operations from 0, so item 3 gives operation 2.
int PasteOperationOfItem(int item) { return item >= 1 && item <= 5 ? item - 1 : imaging::kPutCopy; }

int SaveHiddenCorner(pictoolkit::ToolkitState& kit, int width, int height) {
  // The old file goes first, so that a corner kept by an earlier operation is not mistaken for
  // this one.
  pc::dos::Delete(kHiddenCornerFile);
  return ReportKitError(kit, imaging::SavePcxArea(kit.ega, kHiddenCornerFile, 0, 0, width, height, 1));
}

int RestoreHiddenCorner(pictoolkit::ToolkitState& kit) {
  return ReportKitError(kit, imaging::DisplayPcx(kit.ega, kHiddenCornerFile, 0, 0, 1));
}

int CopyBlock(pictoolkit::ToolkitState& kit, imaging::KitBuffer buffer, int x, int y, int width, int height) {
  return ReportKitError(kit, imaging::FillBuffer(kit.ega, buffer, 0, x, y, x + width, y + height));
}

int TransformOfItem(int item) {
  using namespace pictoolkit;
  switch (item) {
    case 3: return kDoubleSize;
    case 4: return kDoubleWidth;
    case 5: return kDoubleHeight;
    case 6: return kTranspose;
    case 7: return kTurn;
    case 8: return kFlip;
    default: return 0;
  }
}

int TransformSelection(pictoolkit::ToolkitState& kit, int x, int y, int width, int height, int item) {
  const int type = TransformOfItem(item);
  // An item without a transform ends here, before the hidden page or the file is touched.
  if (type == 0) return imaging::kKitOk;
  if (const int code = SaveHiddenCorner(kit, width, height); code != imaging::kKitOk) return code;
  pictoolkit::TransformBlock(kit, x, y, width, height, type);
  return RestoreHiddenCorner(kit);
}

int PasteTransparent(pictoolkit::ToolkitState& kit, imaging::KitBuffer buffer, int x, int y, int width, int height,
                     int second_colour) {
  if (const int code = SaveHiddenCorner(kit, width, height); code != imaging::kKitOk) return code;
  // The buffer is first laid out on page 1, where its pixels can be read one at a time.
  if (const int code = ReportKitError(kit, imaging::PutBuffer(kit.ega, buffer, 1, 0, 0, imaging::kPutCopy));
      code != imaging::kKitOk) {
    // The corner is put back on failure too, but the code returned is that of the failed put.
    RestoreHiddenCorner(kit);
    return code;
  }
  pc::Graph& g = kit.graph;
  // A negative width must not be converted to an unsigned size, where it would become enormous.
  std::vector<int> row(static_cast<std::size_t>(width > 0 ? width : 0));
  // Reading a whole row before writing it needs two page switches per row instead of two per
  // pixel, and leaves page 0 active after each row.
  for (int i = 0; i < height; ++i) {
    g.SetActivePage(1);
    for (int j = 0; j < width; ++j) row[static_cast<std::size_t>(j)] = g.GetPixel(j, i);
    g.SetActivePage(0);
    // Pixels have four-bit colours, so the second colour is masked to match: 18 leaves out colour
    // 2.
    for (int j = 0; j < width; ++j)
      if (row[static_cast<std::size_t>(j)] != (second_colour & 15)) g.PutPixel(x + j, y + i, row[static_cast<std::size_t>(j)]);
  }
  const int code = RestoreHiddenCorner(kit);
  for (int beep = 0; beep < 3; ++beep) pictoolkit::ShortBeep();
  return code;
}

int PlaceBlock(pictoolkit::ToolkitState& kit, imaging::KitBuffer buffer, int x, int y, int width, int height,
               int operation, int second_colour) {
  // Transparent placing is done here pixel by pixel, so it is split off before an operation
  // reaches the kit.
  if (operation == kPasteTransparent) return PasteTransparent(kit, buffer, x, y, width, height, second_colour);
  // A negative operation falls back to plain copying.
  return ReportKitError(kit, imaging::PutBuffer(kit.ega, buffer, 0, x, y, operation < 0 ? imaging::kPutCopy : operation));
}

}  // namespace piceditor

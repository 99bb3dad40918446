// The AreaBuffer.
#include "piceditor/area_buffer.h"

#include "imaging/virtual_buffer.h"
#include "piceditor/editor_services.h"
#include "pictoolkit/status_line.h"

namespace piceditor {
namespace {

// Carries rectangles between the pages and the editor's AreaBuffer, passing each kit code through
// Checked, which reports a failure and still hands the code back.
int Checked(Editor& e, int r) {
  if (r != imaging::kKitOk) {
    ShowEditorError(e, r);
    pictoolkit::ClearStatusLine(e.kit);
  }
  return r;
}

}  // namespace

int GrabToAreaBuffer(Editor& e, int x1, int y1, int x2, int y2, int page) {
  return Checked(e, imaging::FillBuffer(e.ega, e.area_buffer, page, x1, y1, x2, y2));
}

int PutAreaBuffer(Editor& e, int x, int y, int operation) {
  return Checked(e, imaging::PutBuffer(e.ega, e.area_buffer, kVisiblePage, x, y, operation));
}

// The snapshot shares the buffer with other grabs, so a later GrabToAreaBuffer replaces what
// RestoreDrawingArea would put back.
void SnapshotDrawingArea(Editor& e) { GrabToAreaBuffer(e, 31, 31, 529, 269, kVisiblePage); }

void RestoreDrawingArea(Editor& e) { PutAreaBuffer(e, 31, 31, imaging::kPutCopy); }

}  // namespace piceditor

// The editor's fixed screen.
#include "piceditor/screen_furniture.h"

#include <string>

#include "imaging/virtual_buffer.h"
#include "piceditor/editor_messages.h"
#include "piceditor/editor_services.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/status_line.h"

namespace piceditor {
namespace {

// Paints the editor's fixed screen parts at set pixel positions and repaints the fields and boxes
// whose content changes. DrawFlatBar leaves its colour and fill style set in e.graph, so the other
// routines set theirs before drawing. The text colour is handled the same way: ShowField sets it
// once for both numbers and the colon, and DrawNumber relies on that.
constexpr int kFieldBar = 13;
constexpr int kToolBox = 7;

// Colour 0 gets a border of 1, because its usual border of 0 would not show against it.
int BorderFor(int colour) { return colour == 0 ? 1 : 0; }

void DrawNumber(Editor& e, int x, int y, int value) {
  e.kit.services.draw_text(x, y, std::to_string(value), pictoolkit::kStylePlain);
}

// One of the two fields: a bar with two numbers and ":" between them.
void ShowField(Editor& e, int left, int right, int a, int b, int text_colour) {
  // Refilling the bar wipes the old numbers; otherwise 7 drawn after 123 would leave old digits
  // behind.
  DrawFlatBar(e, left, 283, right, 294, kFieldBar, kFieldBar);
  e.kit.services.set_text_colour(text_colour);
  DrawNumber(e, left + 1, 284, a);
  e.kit.services.draw_text(left + 25, 284, ":", pictoolkit::kStylePlain);
  DrawNumber(e, left + 33, 284, b);
}

}  // namespace

void DrawFlatBar(Editor& e, int x1, int y1, int x2, int y2, int fill, int border) {
  e.graph.SetColour(border);
  e.graph.SetFillStyle(pc::graph::kSolidFill, fill);
  e.graph.Bar3D(x1, y1, x2, y2, 0, false);
}

void DrawBottomFurniture(Editor& e) {
  DrawFlatBar(e, 100, 280, 300, 295, kFieldBar, 0);
  // Swatches are 16 pixels wide with 3 free between them: swatch 15 spans 588 to 603.
  for (int i = 0; i < 16; ++i) DrawFlatBar(e, SwatchLeft(i), kSwatchTop, SwatchLeft(i) + 15, kSwatchBottom, i, BorderFor(i));
  if (e.library_variant == kVariantMenu)
    ShowLibraryPicture(e, kButtonLibrary, 8, kButtonBarTop, "table.ima", false, kVisiblePage);
  else
    ShowLibraryPicture(e, kEditorLibrary, 85, kButtonBarTop, "table.ima", false, kVisiblePage);
}

void DrawDrawingArea(Editor& e) {
  e.graph.SetColour(0);
  e.graph.Rectangle(29, 29, 531, 271);
  e.graph.SetFillStyle(pc::graph::kSolidFill, 15);
  e.graph.Bar(30, 30, 530, 270);
}

void DrawColourBoxes(Editor& e, int current, int second) {
  DrawFlatBar(e, 65, 280, 95, 290, current, BorderFor(current));
  DrawFlatBar(e, 65, 292, 95, 296, second, BorderFor(second));
}

void DrawAreaFrame(Editor& e) {
  e.graph.SetColour(e.state.colour);
  // This rectangle takes the outermost pixels of the white area, which leaves the 499 x 239 view
  // starting at (31, 31).
  e.graph.Rectangle(30, 30, 530, 270);
  e.graph.SetColour(e.state.second_colour);
  e.graph.Rectangle(29, 29, 531, 271);
}

void ShowCurrentTool(Editor& e, int x1, int y1, int x2, int y2, int page) {
  const bool menu = e.library_variant == kVariantMenu;
  imaging::KitBuffer grab = imaging::kNullBuffer;
  int r = imaging::CreateBuffer(70, 50, grab);
  // From here r keeps the first failure: later buffer steps are skipped, the box and label are
  // still drawn, and the error is shown last, after the buffer is freed.
  if (r == imaging::kKitOk)
    r = imaging::FillBuffer(e.ega, grab, page, x1 + 4, y1 + 3, menu ? x2 - 3 : x2 - 2, menu ? y2 - 1 : y2);
  DrawFlatBar(e, 10, 280, 60, menu ? 297 : 328, kToolBox, 0);
  e.kit.services.set_text_colour(1);
  e.kit.services.draw_message(13, 285, kToolLabel, pictoolkit::kStylePlain);
  if (r == imaging::kKitOk) r = imaging::PutBuffer(e.ega, grab, kVisiblePage, menu ? 17 : 15, 304, imaging::kPutCopy);
  imaging::FreeBuffer(grab);
  if (r != imaging::kKitOk) ShowEditorError(e, r);
}

Point16 PicturePosition(const EditorState& s) {
  // Cursor x 130 with view x 200 gives 300.
  return {static_cast<std::int16_t>(s.cursor.x + s.view.x - 30), static_cast<std::int16_t>(s.cursor.y + s.view.y - 30)};
}

void ShowPositionField(Editor& e, int x, int y) { ShowField(e, 109, 166, x, y, 4); }

void ShowBlockSizeField(Editor& e, int width, int height) { ShowField(e, 189, 249, width, height, 1); }

// Does not clear the line itself; a caller replacing a longer message clears it first.
void ShowStatusMessage(Editor& e, int number, int x, int colour, int style) {
  e.kit.services.set_text_colour(colour);
  e.kit.services.draw_message(x, pictoolkit::kStatusTextRow, number, style);
}

}  // namespace piceditor

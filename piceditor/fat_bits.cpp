// The fat-bits screen, its grid, its buttons and the stamp panel.
#include "piceditor/fat_bits.h"

#include <array>

#include "pc/input/keyboard.h"
#include "piceditor/blocks.h"
#include "piceditor/drawing_area.h"
#include "piceditor/editor_services.h"
#include "piceditor/picture_names.h"
#include "piceditor/screen_furniture.h"
#include "piceditor/tool_dialogs.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/screen_setup.h"
#include "pictoolkit/status_line.h"

namespace piceditor {

namespace {

constexpr int kQuestionCreateSet = 31;
constexpr int kMessageNotStampSet = 32;
// A message of its own: the error code -16 already names the kit's area off the page.
constexpr int kQuestionKeepStamp = 34;
// The same 136 comes out of CellLeft(2, 0) = 40 + 96, so the panel ends where the stamp editor's
// first grid column begins. Move one and the other must follow.
constexpr int kStampPanelRight = 136;  // the stamp panel lies left of it

// The grid's buttons, by their inclusive places.
enum class GridAction { kApply, kCancel, kApplyAndClose };
struct GridButtonPlace {
  GridAction action;
  int x1, y1, x2, y2;
  bool Holds(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};
// The first two places lie over the pictures in the right-hand panel: kApply over the working
// preview at y 70, kCancel over the untouched copy at y 110. Clicking the new picture takes it,
// clicking the old one gives it up. The third lies in the dotted bar from y 150.
constexpr GridButtonPlace kGridButtons[] = {
    {GridAction::kApply, 531, 71, 589, 96},
    {GridAction::kCancel, 531, 111, 589, 136},
    {GridAction::kApplyAndClose, 531, 151, 589, 176},
};

// The triangles of the previous and next stamp buttons.
constexpr std::array<pc::graph::Point, 4> kPreviousTriangle{{{84, 153}, {98, 174}, {70, 174}, {84, 153}}};
// Both triangles end with their first point again, which closes the outline that FillPoly draws.
constexpr std::array<pc::graph::Point, 4> kNextTriangle{{{84, 234}, {98, 213}, {70, 213}, {84, 234}}};

bool IsStampEditor(const Editor& e) { return e.state.tool == TOOL_STAMP_EDIT; }
int GridWidth(const Editor& e) { return e.state.cell.width; }
int GridHeight(const Editor& e) { return e.state.cell.height; }
// A cell covers 7 pixels and the eighth is the gap, so an offset of 2 lands inside the cell. For k
// = 1 and i = 0 the cell is 40 to 46, the probe 42 and the gap 47.
int ProbeX(int k, int i) { return CellLeft(k, i) + 2; }
int ProbeY(int j) { return CellTop(j) + 2; }
// Colour 0 is the border at which FloodFill stops in Paint, so a cell must not be shown in it.
// Shown and Stored are no exact inverses: pixels of 0 and of 8 both appear as 8, and both are read
// back as 0.
int Shown(int colour) { return colour == 0 ? 8 : colour; }
int Stored(int colour) { return colour == 8 ? 0 : colour; }

void Bar3D(pc::Graph& g, int x1, int y1, int x2, int y2, int depth, int colour) {
  g.SetFillStyle(pc::graph::kSolidFill, colour);
  g.Bar3D(x1, y1, x2, y2, depth, true);
}

void Bar(pc::Graph& g, int x1, int y1, int x2, int y2, int colour) {
  g.SetFillStyle(pc::graph::kSolidFill, colour);
  g.Bar(x1, y1, x2, y2);
}

// The kit's text services are optional callbacks. One that is not set is skipped, here and in
// Text.
void Message(Editor& e, int number, int x, int y, int colour) {
  auto& s = e.kit.services;
  if (s.set_text_colour) s.set_text_colour(colour);
  if (s.draw_message) s.draw_message(x, y, number, 0);
}

void Text(Editor& e, const std::string& text, int x, int y, int colour) {
  auto& s = e.kit.services;
  if (s.set_text_colour) s.set_text_colour(colour);
  if (s.draw_text) s.draw_text(x, y, text, 0);
}

// Leaves the fat-bits tools, so that the next click in the drawing area no longer opens a grid.
void ChoosePen(Editor& e) {
  e.state.tool = TOOL_PEN;
  e.state.help_topic = 11;
  ShowCurrentTool(e, 413, 300, 460, 325, 0);
}

// A 7 x 7 cell recoloured.
void PaintCell(Editor& e, int k, int i, int j, int colour) {
  Bar(e.graph, CellLeft(k, i), CellTop(j), CellLeft(k, i) + 6, CellTop(j) + 6, colour);
}

// Fills a preview of stamp size white and draws the stamp into it.
void DrawStampPreview(Editor& e, int x, int y, int n) {
  Bar(e.graph, x, y, x + GridWidth(e), y + GridHeight(e), 15);
  e.tools.edited_set.DrawStamp(x, y, 1, 1, e.state.colour, n);
}

// Asks whether the edited pattern is to be kept, and keeps it as the current stamp.
void OfferToKeepStamp(Editor& e) {
  // The pattern is taken from the working preview on the screen, not from the grid cells. Call
  // this before the preview is redrawn or erased, and before current_stamp changes, or the wrong
  // pattern or number is written. The modified flag is left as it is for the caller to set.
  if (!e.state.stamp_modified) return;
  pictoolkit::DrawActivityLamp(e.kit, 545, 240, 7);
  if (AskQuestion(e, kQuestionKeepStamp, 100, 80))
    e.tools.edited_set.WriteStamp(PreviewLeft(2), kPreviewTop, e.state.colour, e.state.current_stamp);
}

void CloseEditedSet(Editor& e) {
  // The number must be written while the set is still open. OpenGrid reads it back through
  // LastStamp, so the next grid starts at the stamp edited last.
  e.tools.edited_set.WriteLastStamp(e.state.current_stamp);
  e.tools.edited_set.Close();
}

void DrawStampPanel(Editor& e) {
  pc::Graph& g = e.graph;
  Bar3D(g, 45, 45, 125, 255, 4, 7);
  ShowStampNumber(e);
  Bar3D(g, 60, 150, 108, 177, 0, 7);
  Bar3D(g, 50, 180, 118, 207, 0, 9);
  Bar3D(g, 60, 210, 108, 237, 0, 7);
  for (const auto* triangle : {&kPreviousTriangle, &kNextTriangle}) {
    g.SetColour(14);
    g.SetFillStyle(pc::graph::kSolidFill, 9);
    g.FillPoly(*triangle);
  }
  g.SetColour(0);
  Message(e, 1014, 45, 80, 4);
  Message(e, 1015, 45, 90, 4);
  Message(e, 1016, 47, 120, 1);
  Message(e, 1017, 47, 130, 1);
}

void DrawFatBitsScreen(Editor& e, int k) {
  pc::Graph& g = e.graph;
  g.SetColour(0);
  Bar(g, 8, 28, 630, 273, 6);
  Bar3D(g, 35, 35, 605, 265, 1, 7);
  Bar3D(g, 525, 40, 600, 185, 3, 8);
  const int label = k == 1 ? 7 : 14;
  Message(e, 1011, 530, 55, label);
  Message(e, 1012, 530, 100, label);
  Message(e, 1013, 530, 140, label);
  // This black bar is what later shows between the cells as their gaps. The largest area-bits
  // cell, (59, 26), ends at x 518 and y 254, inside its edges of 520 and 258.
  Bar3D(g, 38, 38, 520, 258, 1, 0);
  g.SetFillStyle(pc::graph::kCloseDotFill, 3);
  g.Bar(530, 150, 590, 177);
  ShowLibraryPicture(e, "taverli.lib", 529, 195, "trade.ima", false, 0);
}

// The grid closed: the right part of the screen and the drawing area back.
void CloseGrid(Editor& e, int background_left) {
  // The bar also wipes out both previews, so whatever is needed from them has to be in the block
  // buffer or the stamp set before this call. A left edge of 530 clears the panel side, 8 the
  // whole width.
  Bar(e.graph, background_left, 28, 630, 273, 6);
  pictoolkit::SetUpScreen(e.kit, pictoolkit::kSixKeyColumn);
  RestoreDrawingArea(e);
}

// Ends the grid in one of three ways. Cancel drops the edit, apply writes it back and keeps the
// tool, and apply-and-close writes it back, asking first in the stamp editor, and then goes over
// to the pen. The open set is closed in each of them.
void GridButton(Editor& e, GridAction action) {
  EditorState& s = e.state;
  const bool stamps = IsStampEditor(e);
  s.edit_mode = kModeNone;
  const Point16 origin = e.tools.grid_origin;
  if (action == GridAction::kCancel) {
    if (stamps) CloseEditedSet(e);
    CloseGrid(e, 530);
  } else if (action == GridAction::kApply) {
    // Taken once more from the cells because Paint leaves 8 in the preview, where the drawing
    // needs 0.
    CopyGridToPreview(e);
    if (stamps) {
      e.tools.edited_set.WriteStamp(PreviewLeft(2), kPreviewTop, s.colour, s.current_stamp);
      CloseEditedSet(e);
    } else {
      // The edited piece moves into the block buffer now, since CloseGrid paints over the preview.
      // The corners are offset by 60 and 27 as in OpenGrid, so the piece keeps the size it was
      // taken with.
      ReportKitError(e.kit, imaging::FillBuffer(e.ega, e.block_buffer, 0, PreviewLeft(1), kPreviewTop,
                                            PreviewLeft(1) + kAreaCellWidth, kPreviewTop + kAreaCellHeight));
    }
    CloseGrid(e, 530);
    // The piece goes down after CloseGrid, because restoring the drawing area would cover it with
    // the old pixels. The snapshot that follows then includes the edit.
    if (!stamps) ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.block_buffer, 0, origin.x, origin.y, imaging::kPutCopy));
    SnapshotDrawingArea(e);
  } else {
    // Here the stamp is written on a yes to the question, while kApply writes it unasked. The
    // question comes first because it reads the preview, which CloseGrid erases.
    if (stamps) OfferToKeepStamp(e);
    CopyGridToPreview(e);
    if (!stamps)
      ReportKitError(e.kit, imaging::FillBuffer(e.ega, e.block_buffer, 0, PreviewLeft(1), kPreviewTop,
                                            PreviewLeft(1) + kAreaCellWidth, kPreviewTop + kAreaCellHeight));
    CloseGrid(e, 8);
    if (stamps)
      CloseEditedSet(e);
    else
      ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.block_buffer, 0, origin.x, origin.y, imaging::kPutCopy));
    e.graph.SetColour(s.colour);
    e.graph.Rectangle(30, 30, 530, 270);
    ChoosePen(e);
  }
  pictoolkit::ClearStatusLine(e.kit);
}

// The colour comes by reference because a 0 is changed to 8 in the state itself, not just for this
// stroke. A cell filled with 0 would merge with the black gaps and could not be told from the
// border afterwards.
void Paint(Editor& e, std::int16_t& colour_variable) {
  EditorState& s = e.state;
  const int x = s.cursor.x, y = s.cursor.y;
  // Painting is off while the 0x10 shift flag is set, and outside x 41 to 519 and y 41 to 257.
  if ((pc::keyboard::ShiftFlags() & 0x10) != 0 || x <= 40 || x >= 520 || y <= 40 || y >= 258) return;
  if (colour_variable == 0) colour_variable = 8;
  const int colour = colour_variable;
  s.stamp_modified = 1;
  // In the stamp editor a point left of 136 is on the panel, where a flood fill would recolour a
  // button instead of a cell.
  if (!IsStampEditor(e) || x >= kStampPanelRight) {
    e.graph.SetFillStyle(pc::graph::kSolidFill, colour);
    // The fill spreads until it meets colour 0, so the gaps confine it to the clicked cell and no
    // cell index has to be worked out.
    e.graph.FloodFill(x, y, 0);
  }
  // As the clicked cell is not known by index, the whole preview is read again from the probes.
  // The colours go over unconverted, 8 included; CopyGridToPreview turns them into 0 later.
  const int k = GridKind(e);
  for (int j = 0; j < GridHeight(e); ++j)
    for (int i = 0; i < GridWidth(e); ++i)
      e.graph.PutPixel(PreviewLeft(k) + i, kPreviewTop + j, e.graph.GetPixel(ProbeX(k, i), ProbeY(j)));
}

void OpenGrid(Editor& e) {
  EditorState& s = e.state;
  const int x = s.cursor.x, y = s.cursor.y;
  pictoolkit::ShowCursorKeysHint(e.kit, s.tool);
  int k = 1;
  if (IsStampEditor(e)) {
    StampSet& set = e.tools.edited_set;
    // The set is opened afresh for each grid, so a changed name in the settings or a newly created
    // file is picked up here, together with its stamp size.
    const StampSetOpen opened = set.Open(EditedSetPath(e));
    if (opened == StampSetOpen::kMissing) {
      ChoosePen(e);
      return;
    }
    if (opened == StampSetOpen::kBad) {
      ShowEditorError(e, kMessageNotStampSet);
      pictoolkit::ClearStatusLine(e.kit);
      return;
    }
    s.cell = {static_cast<std::int16_t>(set.width()), static_cast<std::int16_t>(set.height())};
    e.kit.services.load_font(std::string(pictoolkit::kHintFont));
    Message(e, 1009, 50, 338, 1);
    Text(e, e.config.ReadText(kStampSetName, 14), 100, 338, 1);
    Message(e, 1010, 250, 338, 4);
    Text(e, std::to_string(set.width()), 500, 338, 1);
    Text(e, "*", 525, 338, 1);
    Text(e, std::to_string(set.height()), 550, 338, 1);
    k = 2;
  }
  SetAreaCellSize(e);
  s.edit_mode = kModeGridOpen;
  e.tools.grid_origin = s.cursor;
  // The stamp editor takes its piece 12 pixels right of the cursor, the same shift that
  // PreviewLeft gives its preview. The piece must be in the buffer before DrawFatBitsScreen covers
  // the drawing.
  const int left = x + 12 * (k - 1);
  ReportKitError(e.kit, imaging::FillBuffer(e.ega, e.block_buffer, 0, left, y, left + GridWidth(e), y + GridHeight(e)));
  DrawFatBitsScreen(e, k);
  if (k == 2) {
    s.current_stamp = static_cast<std::int16_t>(e.tools.edited_set.LastStamp() & 0xFF);
    DrawStampPanel(e);
  }
  // Both editors start from the piece of the drawing at the cursor. In the stamp editor this makes
  // a drawn figure the new pattern of the current stamp, while the stamp as stored appears below
  // at y 110 for comparison.
  ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.block_buffer, 0, PreviewLeft(k), kPreviewTop, imaging::kPutCopy));
  if (k == 2)
    DrawStampPreview(e, PreviewLeft(2), 110, s.current_stamp);
  else
    ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.block_buffer, 0, 530, 110, imaging::kPutCopy));
  SetAreaCellSize(e);
  ShowFatBits(e, k, s.colour);
  e.graph.SetColour(s.colour);
}

}  // namespace

int GridKind(const Editor& e) { return IsStampEditor(e) ? 2 : 1; }

std::string EditedSetPath(Editor& e) {
  std::string name = e.config.ReadText(kStampSetName, 14);
  std::string path = StampDirectory(e);
  return name.empty() ? JoinPath(path, "") : JoinPath(path, name + ".fon");
}

void SetAreaCellSize(Editor& e) {
  if (e.state.tool != TOOL_STAMP_EDIT) e.state.cell = {kAreaCellWidth, kAreaCellHeight};
}

void ChooseAreaBits(Editor& e) { SetAreaCellSize(e); }

void ChooseStampEditor(Editor& e) {
  EditorState& s = e.state;
  const std::string path = EditedSetPath(e);
  s.tool = TOOL_STAMP_EDIT;
  SnapshotDrawingArea(e);
  // The size stays 0 by 0 until a set has been opened, so no size of an earlier tool is taken for
  // the stamp's.
  s.cell = {0, 0};
  StampSet& set = e.tools.edited_set;
  switch (set.Open(path)) {
    case StampSetOpen::kOpened:
      s.cell = {static_cast<std::int16_t>(set.width()), static_cast<std::int16_t>(set.height())};
      // Counts as modified from the start, because the grid opens with a piece of the drawing and
      // not with the stored stamp. Stepping on then asks whether to keep it.
      s.stamp_modified = 1;
      s.help_topic = 6;
      ShowCurrentTool(e, 174, 300, 223, 325, 0);
      return;
    // A file that exists but is no stamp set ends here. The offer to create one is made for a
    // missing file, so the existing one is not overwritten.
    case StampSetOpen::kBad:
      ShowLamp(e, 6);
      ShowEditorError(e, kMessageNotStampSet);
      pictoolkit::ClearStatusLine(e.kit);
      return;
    case StampSetOpen::kMissing:
      break;
  }
  ShowLamp(e, 6);
  if (!AskQuestion(e, kQuestionCreateSet, 100, 80)) {
    pictoolkit::ClearStatusLine(e.kit);
    ChoosePen(e);
    return;
  }
  const int w = AskNumber(e, 1006, 150, 470, 338, 2, formats::kStampMinWidth, formats::kStampMaxWidth);
  const int h = AskNumber(e, 1007, 150, 470, 338, 2, formats::kStampMinHeight, formats::kStampMaxHeight);
  ShowStatusLineMessage(e, 1008, 190, 4);
  // After success the tool stays the stamp editor with a cell size of 0 by 0. The next click opens
  // the new file in OpenGrid and takes the size from there.
  if (!CreateStampSet(path, kEditorBanner, w, h)) {
    ShowEditorError(e, kMessageNotStampSet);
    pictoolkit::ClearStatusLine(e.kit);
    s.edit_mode = kModeNone;
    ChoosePen(e);
  }
}

void FatBitsClick(Editor& e) {
  EditorState& s = e.state;
  if (s.edit_mode != kModeGridOpen) {
    // The piece has to fit in the frame around the drawing: with the 60 x 27 cell block the cursor
    // must be left of 470 and above 242. Other clicks do nothing.
    if (s.cursor.x < 530 - s.cell.width && s.cursor.y < 269 - s.cell.height) OpenGrid(e);
    return;
  }
  for (const GridButtonPlace& button : kGridButtons)
    if (button.Holds(s.cursor.x, s.cursor.y)) {
      GridButton(e, button.action);
      return;
    }
  Paint(e, s.colour);
}

void FatBitsRightPaint(Editor& e) {
  if (e.state.edit_mode == kModeGridOpen && (e.loop.buttons & 2) != 0) Paint(e, e.state.second_colour);
}

void ShowFatBits(Editor& e, int k, int colour) {
  pc::Graph& g = e.graph;
  g.SetWriteMode(pc::graph::kCopyMode);
  // Reads the working preview pixel by pixel, so that must be drawn first. The colour parameter
  // plays no part in the cells; it is the drawing colour set again at the end.
  for (int j = 0; j < GridHeight(e); ++j)
    for (int i = 0; i < GridWidth(e); ++i) PaintCell(e, k, i, j, Shown(g.GetPixel(PreviewLeft(k) + i, kPreviewTop + j)));
  g.SetColour(colour);
}

// Each cell gives one pixel. For k = 1, cell (2, 1) is probed at (58, 50) and lands at (532, 71).
void CopyGridToPreview(Editor& e) {
  const int k = GridKind(e);
  for (int j = 0; j < GridHeight(e); ++j)
    for (int i = 0; i < GridWidth(e); ++i)
      e.graph.PutPixel(PreviewLeft(k) + i, kPreviewTop + j, Stored(e.graph.GetPixel(ProbeX(k, i), ProbeY(j))));
}

// Moves the pattern one cell whatever the size of dx and dy, as their signs alone count. The edge
// row or column that has no neighbour to take from keeps its colours: with dy = -1 and 8 rows,
// rows 0 to 6 take rows 1 to 7 and row 7 stays. The preview is brought up to date at the end.
void ShiftStampPattern(Editor& e, int dx, int dy) {
  EditorState& s = e.state;
  s.stamp_modified = 1;
  const int k = GridKind(e), w = GridWidth(e), h = GridHeight(e);
  auto move = [&](int i, int j, int from_i, int from_j) {
    const int c = e.graph.GetPixel(ProbeX(k, from_i), ProbeY(from_j));
    // A shift reduces the pattern to two colours, the drawing colour and white. Cells in another
    // colour become white.
    PaintCell(e, k, i, j, c == s.colour ? s.colour : 15);
  };
  // Each cell takes its neighbour's colour, walking away from the side the
  // pattern moves to, so that no cell is read after it was overwritten.
  if (dy < 0)
    for (int j = 0; j + 1 < h; ++j)
      for (int i = 0; i < w; ++i) move(i, j, i, j + 1);
  if (dy > 0)
    for (int j = h - 1; j > 0; --j)
      for (int i = 0; i < w; ++i) move(i, j, i, j - 1);
  if (dx < 0)
    for (int i = 0; i + 1 < w; ++i)
      for (int j = 0; j < h; ++j) move(i, j, i + 1, j);
  if (dx > 0)
    for (int i = w - 1; i > 0; --i)
      for (int j = 0; j < h; ++j) move(i, j, i - 1, j);
  CopyGridToPreview(e);
}

void StepStamp(Editor& e, int delta) {
  EditorState& s = e.state;
  pc::Graph& g = e.graph;
  const auto& triangle = delta < 0 ? kPreviousTriangle : kNextTriangle;
  g.SetColour(14);
  g.SetFillStyle(pc::graph::kSolidFill, 12);
  g.FillPoly(triangle);
  // Must come before the number changes, since the stamp is kept under current_stamp.
  OfferToKeepStamp(e);
  s.stamp_modified = 0;
  // Adding 256 keeps the remainder from going negative: from 0 back gives 255, and from 255
  // forward gives 0.
  s.current_stamp = static_cast<std::int16_t>((s.current_stamp + delta + 256) % 256);
  ShowStampNumber(e);
  ClickSound();
  e.delay(50);
  // The lower preview holds the stamp as stored and the upper one is worked on, so both get the
  // new stamp. ShowFatBits then builds the cells from the upper one.
  DrawStampPreview(e, PreviewLeft(2), 110, s.current_stamp);
  DrawStampPreview(e, PreviewLeft(2), kPreviewTop, s.current_stamp);
  ShowFatBits(e, GridKind(e), s.colour);
  g.SetColour(14);
  g.SetFillStyle(pc::graph::kSolidFill, 9);
  g.FillPoly(triangle);
  g.SetColour(s.colour);
}

void StampNumberEntry(Editor& e, bool copy) {
  EditorState& s = e.state;
  OfferToKeepStamp(e);
  // A copied pattern differs from what is stored under the edited number, so it counts as modified
  // and is offered for keeping later.
  s.stamp_modified = copy ? 1 : 0;
  const std::int16_t remembered = s.current_stamp;
  Bar3D(e.graph, 50, 180, 118, 207, 3, 13);
  Message(e, 1000, 53, 182, 4);
  s.current_stamp = static_cast<std::int16_t>(AskNumber(e, 0, 0, 65, 194, 3, 0, 255, s.current_stamp));
  if (!copy) ShowStampNumber(e);
  DrawStampPreview(e, PreviewLeft(2), kPreviewTop, s.current_stamp);
  ShowFatBits(e, 2, s.colour);
  Bar3D(e.graph, 50, 180, 118, 207, 3, 9);
  // For a copy the typed number served just to fetch a pattern. With stamp 65 being edited and 66
  // typed, the grid shows the pattern of 66 but it will be kept as 65, which is why the number on
  // the panel was not redrawn.
  if (copy) s.current_stamp = remembered;
  e.graph.SetColour(s.colour);
}

void ShowStampNumber(Editor& e) {
  pc::Graph& g = e.graph;
  g.SetColour(14);
  Bar3D(g, 60, 105, 73, 118, 0, 8);
  Bar3D(g, 77, 105, 108, 118, 0, 8);
  Text(e, std::to_string(e.state.current_stamp), 80, 108, 11);
  // The left box shows the character whose code is the stamp's number, such as A for 65.
  Text(e, std::string(1, static_cast<char>(e.state.current_stamp)), 63, 108, 11);
  g.SetColour(e.state.colour);
}

}  // namespace piceditor

// Loading, saving, frame capture and text import.
#include "piceditor/picture_commands.h"

#include <algorithm>
#include <vector>

#include "formats/text_reader.h"
#include "imaging/picture_kit.h"
#include "pc/dos/dos.h"
#include "pc/input/keyboard.h"
#include "piceditor/blocks.h"
#include "piceditor/drawing_area.h"
#include "piceditor/editor_services.h"
#include "piceditor/picture_files.h"
#include "piceditor/picture_names.h"
#include "piceditor/slide_show.h"
#include "piceditor/tall_picture.h"
#include "piceditor/tool_dialogs.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/message_text.h"
#include "pictoolkit/status_line.h"

namespace piceditor {

namespace {

// Moves pictures between files and the editor. PCX and .ima loads draw into the corner of page 1,
// whose contents are kept first; a picture that fits is then taken into the block buffer and the
// corner put back, while an oversize one stays and is seen through the view. PCX and .ima saves
// send a copied block through the same corner, or write an area chosen from a list. Text import
// bypasses the block and typesets straight onto page 1. The outcome reaches the rest of the editor
// through place_mode, start_mode and work_name.
constexpr int kMessageNotPcx = 43;
constexpr int kMessageNoText = 45;
constexpr int kMessageNoStampSet = 46;
constexpr int kMessage256Colours = 51;
constexpr int kChoiceFormat = 39;
constexpr int kChoicePcxArea = 47;
constexpr int kChoiceImaArea = 48;
constexpr int kMaxBlockWidth = 497, kMaxBlockHeight = 238;
constexpr int kMaxLineLength = 99;

Size16 Size(int w, int h) { return {static_cast<std::int16_t>(w), static_cast<std::int16_t>(h)}; }

// Moves the stored cursor and the mouse together, so that the two agree.
void CursorToCorner(Editor& e) {
  e.state.cursor = {31, 31};
  SetMousePosition(e, 31, 31);
}

// The view moves to the top of the hidden page and shows it.
void ShowOversize(Editor& e) {
  e.state.view = {0, 0};
  ShowPageView(e, 0, 0, 0, e.state.colour);
}

// The picture just drawn at (0, 0) of page 1 becomes the placed block, or,
// oversize, stays there and is seen through the view.
bool TakeLoadedPicture(Editor& e, int w, int h) {
  EditorState& s = e.state;
  // Keeps the picture's full size, which s.block loses when it is clamped.
  s.loaded = Size(w, h);
  if (IsOversize(w, h)) {
    ShowOversize(e);
    return false;
  }
  // The buffer must be filled before the corner is restored, since the restored pixels cover the
  // picture.
  ReportKitError(e.kit, imaging::FillBuffer(e.ega, e.block_buffer, 1, 0, 0, w, h));
  RestoreHiddenCorner(e.kit);
  return true;
}

// A 640 by 350 picture leaves a block of 497 by 238. One of 498 by 239 still passes IsOversize as
// placeable and is trimmed by one each way.
void ClampBlock(EditorState& s) {
  s.block = Size(std::clamp<int>(s.block.width, 0, kMaxBlockWidth), std::clamp<int>(s.block.height, 0, kMaxBlockHeight));
}

// Copies s.block into buffered_block, so callers clamp the block first.
void Placed(Editor& e, std::int16_t mode) {
  EditorState& s = e.state;
  s.help_topic = 15;
  s.place_mode = mode;
  s.buffered_block = s.block;
  CursorToCorner(e);
}

// Each check that fails before drawing clears start_mode and returns with place_mode still at
// nothing, as LoadPicture set it.
void LoadPcx(Editor& e, int code, const std::string& path) {
  EditorState& s = e.state;
  std::uint8_t first = 0;
  {
    pc::dos::File f;
    std::size_t got = 0;
    if (f.Open(path, pc::dos::OpenMode::kRead) != pc::dos::kOk) {
      pictoolkit::ShortBeep();
      s.start_mode = 0;
      return;
    }
    f.Read(&first, 1, got);
    // An empty file counts as no picture and takes the same path as a wrong first byte.
    if (got != 1) first = 0;
  }
  // A file that is no picture leaves the hidden page as it is.
  if (first != 10) {
    ShowLamp(e, 6);
    ShowEditorError(e, kMessageNotPcx);
    s.start_mode = 0;
    return;
  }
  imaging::PcxHeader header;
  if (ReportKitError(e.kit, imaging::ReadPcxHeader(path, header)) != imaging::kKitOk) {
    s.start_mode = 0;
    return;
  }
  // One plane of 8 bits per pixel means 256 colours, which is refused before page 1 is touched.
  if (header.planes == 1 && header.bits_per_pixel == 8) {
    ShowEditorError(e, kMessage256Colours);
    s.start_mode = 0;
    return;
  }
  const imaging::PictureWindow window = imaging::WindowOf(header);
  s.saved_block = s.block;
  // Sizes are differences between corners: a window from 0 to 319 gives 319, just as the whole
  // page counts as 639 by 349.
  const int w = window.right - window.left, h = window.bottom - window.top;
  if (SaveHiddenCorner(e.kit, w, h) != imaging::kKitOk) {
    s.start_mode = 0;
    return;
  }
  s.block = Size(w, h);
  ReportKitError(e.kit, imaging::DisplayPcx(e.ega, path, 0, 0, 1));
  const bool placed = TakeLoadedPicture(e, w, h);
  ClampBlock(s);
  s.help_topic = 15;
  // .sim pictures share this PCX route and differ only in the mode they are placed with. An
  // oversize picture gets no place mode, just the cursor move.
  if (placed) Placed(e, code == kCodeSim ? kPlacePicture : kPlaceBlock);
  else CursorToCorner(e);
}

void LoadIma(Editor& e, const std::string& path) {
  EditorState& s = e.state;
  int w = 0, h = 0;
  if (ReadImaSize(e, path, w, h) != YES_CODE) {
    s.block = {1, 1};
    return;
  }
  if (SaveHiddenCorner(e.kit, w, h) != imaging::kKitOk) return;
  // ReadImaFile is given no page, so the active page decides where it draws. Page 0 is made active
  // again before the result is tested, which covers the failure return too.
  e.graph.SetActivePage(1);
  const int shown = ReadImaFile(e, path, 0, 0);
  e.graph.SetActivePage(0);
  if (shown != YES_CODE) {
    // A failed read may have drawn part of the picture, so the corner is put back here as well.
    RestoreHiddenCorner(e.kit);
    return;
  }
  s.block = Size(w, h);
  const bool placed = TakeLoadedPicture(e, w, h);
  ClampBlock(s);
  if (placed) Placed(e, kPlaceBlock);
}

// A writer's failure is said; the screen stays as it was.
bool Written(Editor& e, bool ok) {
  if (!ok) ShowEditorError(e, imaging::kKitWriteError);
  return ok;
}

bool SavePcx(Editor& e, const std::string& path) {
  EditorState& s = e.state;
  if (s.block_copied == 1) {
    // The block goes through the hidden page's corner, which is kept.
    if (SaveHiddenCorner(e.kit, s.block.width, s.block.height) != imaging::kKitOk) return false;
    int code = ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.block_buffer, 1, 0, 0, imaging::kPutCopy));
    // A failed put skips the write but still reaches the restore below.
    if (code == imaging::kKitOk)
      code = ReportKitError(e.kit, imaging::SavePcxArea(e.ega, path, 0, 0, s.block.width, s.block.height, 1));
    RestoreHiddenCorner(e.kit);
    return code == imaging::kKitOk;
  }
  const int w = e.config.ReadWord(kWindowWidth), h = e.config.ReadWord(kWindowHeight);
  int code = imaging::kKitOk;
  // The last argument is the page: the window and the drawing area come from page 0, the whole
  // picture from page 1. Window settings of 320 by 200 save (32, 31) to (352, 231). Leaving the
  // list counts as not saved.
  switch (ChooseFromList(e, kChoicePcxArea)) {
    case 1: code = imaging::SavePcxArea(e.ega, path, 32, 31, 32 + w, 31 + h, 0); break;
    case 2: code = imaging::SavePcxArea(e.ega, path, 32, 31, 531, 270, 0); break;
    case 3: code = imaging::SavePcxArea(e.ega, path, 0, 0, 639, 349, 1); break;
    default: return false;
  }
  return ReportKitError(e.kit, code) == imaging::kKitOk;
}

bool SaveIma(Editor& e, const std::string& path) {
  EditorState& s = e.state;
  if (s.block_copied == 1) {
    if (SaveHiddenCorner(e.kit, s.block.width, s.block.height) != imaging::kKitOk) return false;
    bool saved = false;
    if (ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.block_buffer, 1, 0, 0, imaging::kPutCopy)) == imaging::kKitOk) {
      // WriteImaFile reads from the active page, so page 1 is active just for the write.
      e.graph.SetActivePage(1);
      saved = Written(e, WriteImaFile(e, path, 0, 0, s.block.width, s.block.height, 1) == YES_CODE);
      e.graph.SetActivePage(0);
    }
    RestoreHiddenCorner(e.kit);
    return saved;
  }
  const int w = e.config.ReadWord(kWindowWidth), h = e.config.ReadWord(kWindowHeight);
  // Holds a corner with width and height, where SavePcx uses two corners. The drawing area is the
  // same in both: 32 + 499 = 531 and 31 + 239 = 270.
  struct Area { int x, y, w, h, page, bands; };
  Area a{};
  switch (ChooseFromList(e, kChoiceImaArea)) {
    case 1: a = {32, 31, w, h, 0, 2}; break;
    case 2: a = {32, 31, 499, 239, 0, 2}; break;
    case 3: a = {0, 0, 639, 349, 1, 4}; break;
    default: return false;
  }
  e.graph.SetActivePage(a.page);
  const bool saved = Written(e, WriteImaFile(e, path, a.x, a.y, a.w, a.h, a.bands) == YES_CODE);
  e.graph.SetActivePage(0);
  return saved;
}

// A message that cannot be read gives an empty string, so the status text merely lacks those
// words.
std::string MessageText(Editor& e, int number) {
  pictoolkit::MessageLine line{};
  if (pictoolkit::ReadMessageLine(e.kit, e.kit.message_file, number, line) != 1) return {};
  return std::string(line.data());
}

}  // namespace

// Clears the edit mode, the buttons and the old block before reading, so a load that fails leaves
// nothing to place. The loaders set place_mode when they have a block, and the test at the end
// relies on that.
void LoadPicture(Editor& e, int code, const std::string& name) {
  EditorState& s = e.state;
  s.edit_mode = kModeNone;
  e.loop.buttons = 0;
  s.block_copied = 0;
  s.place_mode = kPlaceNothing;
  const std::string path = JoinPath(code == kCodeSim ? StampDirectory(e) : PictureDirectory(e), name);
  e.work_name = path;
  pictoolkit::ClearStatusLine(e.kit);
  ShowStatusString(e, path, 130, 0);
  // Text makes no block, so it leaves before the corner file and start_mode are dealt with.
  if (code == kCodeText) {
    ImportText(e, path);
    return;
  }
  // An oversize picture never gives its kept corner back, so a corner file from an earlier load is
  // removed before this one starts.
  pc::dos::Delete(kHiddenCornerFile);
  switch (code) {
    case kCodeIma:
      s.saved_block = s.block;
      LoadIma(e, path);
      break;
    case kCodePut:
      s.saved_block = s.block;
      // Goes straight to the drawing area, without the hidden corner; place_mode stays at nothing,
      // so start_mode is cleared below.
      ReadPutFile(e, 32, 31, path);
      s.loaded = s.block;
      s.help_topic = 15;
      CursorToCorner(e);
      break;
    case kCodeSlideShow:
      // After a show there is no block to place.
      s.saved_block = s.block;
      BuildOrPlayFlic(e, path, 32, 31, kFlicPlay);
      s.help_topic = 15;
      CursorToCorner(e);
      break;
    default:
      LoadPcx(e, code, path);
      break;
  }
  // With nothing to place, the command line's picture is done with.
  if (s.place_mode == kPlaceNothing) s.start_mode = 0;
  e.graph.SetActivePage(0);
}

void SavePicture(Editor& e) {
  // Stays empty if the user leaves a list or the save fails; the path is stored only after
  // success.
  e.work_name.clear();
  // Keys already waiting would otherwise end up in the typed name.
  pc::keyboard::Flush();
  ShowStatusLineMessage(e, 1001, 50, 4);
  std::string name = AskName(e, 250, 337, 12);
  if (name.empty()) name = "noname";
  pc::keyboard::Flush();
  pictoolkit::ClearStatusLine(e.kit);
  ShowLamp(e, 6);
  const int format = ChooseFromList(e, kChoiceFormat);
  if (format < kSavePcx || format > kSaveSlideShow) return;
  const std::string path = JoinPath(PictureDirectory(e), WithSaveExtension(name, format));
  bool saved = false;
  switch (format) {
    case kSavePcx:
      saved = SavePcx(e, path);
      break;
    case kSaveIma:
      saved = SaveIma(e, path);
      break;
    case kSavePut:
      saved = Written(e, WritePutFile(e, 32, 31, 499, 239, path, 1) == 1);
      break;
    case kSaveSlideShow: {
      // Shows are limited to 320 by 200: a window of 400 by 180 is built as 320 by 180.
      const int w = std::min<int>(e.config.ReadWord(kWindowWidth), 320);
      const int h = std::min<int>(e.config.ReadWord(kWindowHeight), 200);
      BuildOrPlayFlic(e, path, w, h, kFlicBuild);
      std::uint8_t attributes = 0;
      // The build's outcome is read from the disk: the show counts as saved if its path has
      // attributes.
      saved = pc::dos::GetAttributes(path, attributes) == pc::dos::kOk;
      break;
    }
  }
  if (saved) e.work_name = path;
  e.graph.SetActivePage(0);
  pictoolkit::ClearStatusLine(e.kit);
}

// Finds the next free number for the mask's prefix from the files already there, then saves the
// window of the settings' size from page 0. A mask that PlanFrames resets is blanked in the
// settings as well.
void CaptureFrame(Editor& e) {
  const int w = e.config.ReadWord(kWindowWidth), h = e.config.ReadWord(kWindowHeight);
  const std::string directory = PictureDirectory(e);
  const FramePlan plan = PlanFrames(directory, e.config.ReadText(kCaptureMask));
  if (plan.mask_reset) e.config.WriteText(kCaptureMask, "");
  std::vector<std::string> names;
  pc::dos::SearchRec found;
  // Attribute 0x27 also finds read-only, hidden and system files, so their numbers are counted
  // too. All names are gathered first because DOS returns them in no numeric order.
  for (auto error = pc::dos::FindFirst(plan.search_mask, 0x27, found); error == pc::dos::kOk;
       error = pc::dos::FindNext(found))
    names.push_back(found.name);
  const int number = NextFrameNumber(plan.prefix, names);
  const std::string path = JoinPath(directory, FrameName(plan.prefix, number));
  std::string before = MessageText(e, 1025), shown = path, after = MessageText(e, 1026);
  pictoolkit::ShowStatusText(e.kit, before, shown, after, number + 1);
  ReportKitError(e.kit, imaging::SavePcxArea(e.ega, path, 32, 31, 32 + w, 31 + h, 0));
}

void ImportText(Editor& e, const std::string& path) {
  EditorState& s = e.state;
  std::vector<std::uint8_t> bytes;
  if (pc::dos::ReadWholeFile(path, bytes) != pc::dos::kOk) {
    ShowLamp(e, 6);
    ShowEditorError(e, kMessageNoText);
    return;
  }
  e.graph.SetColour(s.colour);
  ShowStatusLineMessage(e, 1027, 100, 1);
  StampSet& set = e.tools.typing_set;
  // Needs a stamp set that is both chosen and open; its height divides below and so must be above
  // 0.
  if (s.stamp_set_chosen != YES_CODE || !set.is_open()) {
    pictoolkit::ClearStatusLine(e.kit);
    pictoolkit::ShortBeep();
    ShowLamp(e, 6);
    ShowEditorError(e, kMessageNoStampSet);
    return;
  }
  const int w = set.width(), h = set.height();
  set.text_colour = s.colour;
  set.text_second_colour = s.second_colour;
  e.kit.stamps = &set;
  // The reader works on a view of bytes, which must stay unchanged until the loop ends.
  formats::TextReader reader(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // y_offset counts the rows scrolled off the top, turning a line's place in the text into a row
  // of page 1.
  int line = 0, y_offset = 0;
  std::uint16_t key = 0;
  while (s.first_strip < 250 && !pc::keyboard::KeyWaiting(key) && MouseButtons(e) == 0) {
    std::string_view text;
    if (reader.ReadLine(text) != formats::TextReader::Status::kOk) break;
    text = text.substr(0, kMaxLineLength);
    if (line - y_offset / h > 349 / h) {
      ScrollPageDown(e, true);
      y_offset += 117;
    }
    e.graph.SetActivePage(1);
    for (const TextCell& cell : LayOutTextLine(text, w))
      pictoolkit::DrawFontText(e.kit, cell.column * w + 1, line * h - y_offset + 1,
                               std::string(1, static_cast<char>(cell.character)), pictoolkit::kStyleStamps);
    e.graph.SetActivePage(0);
    if (line % 4 == 0) ShowPageView(e, s.view.x, s.view.y, 0, s.colour);
    ++line;
  }
  ShowPageView(e, s.view.x, s.view.y, 0, s.colour);
  pictoolkit::ClearStatusLine(e.kit);
  pictoolkit::ShortBeep();
}

}  // namespace piceditor

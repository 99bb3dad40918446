// Building and playing slide shows.
#include "piceditor/slide_show.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>
#include <vector>

#include "imaging/picture_kit.h"
#include "pc/dos/dos.h"
#include "pc/dos/heap.h"
#include "pc/input/keyboard.h"
#include "pc/input/poll.h"
#include "piceditor/drawing_area.h"
#include "piceditor/editor_messages.h"
#include "piceditor/editor_services.h"
#include "piceditor/screen_furniture.h"
#include "piceditor/picture_names.h"
#include "pictoolkit/activity_lamp.h"
#include "pictoolkit/fonts.h"
#include "pictoolkit/line_editor.h"
#include "pictoolkit/registers.h"
#include "pictoolkit/status_line.h"

namespace piceditor {

namespace {

using formats::FlicHeader;
using formats::FlicProblem;
using formats::FlicShow;

// Play choices.
constexpr int kChoiceStop = 0;
constexpr int kChoiceOverScreen = 4;
constexpr int kChoiceRecord = 5;
constexpr int kChoiceInformation = 6;

// Where the builder shows each source picture, and the activity lamp.
constexpr int kBuildX = 32, kBuildY = 31;
constexpr int kLampX = 580, kLampY = 20;
// Sources are found with these attributes: read-only, hidden, system, archive.
constexpr std::uint8_t kSourceAttributes = 0x27;

void StatusMessage(Editor& e, int x, int number, int colour) {
  pictoolkit::ClearStatusLine(e.kit);
  ShowStatusMessage(e, number, x, colour);
}

std::vector<std::string> FindNames(const std::string& mask) {
  std::vector<std::string> names;
  pc::dos::SearchRec rec;
  for (auto err = pc::dos::FindFirst(mask, kSourceAttributes, rec); err == pc::dos::kOk; err = pc::dos::FindNext(rec))
    names.push_back(rec.name);
  return names;
}

bool InputWaiting(Editor& e) {
  std::uint16_t key = 0;
  return pc::keyboard::KeyWaiting(key) || MouseButtons(e) != 0;
}

// Playing with no delay the player is at work between frames, and its
// polls must not wait; with a delay it waits anyway.
bool InputBetweenFrames(Editor& e, int delay) {
  if (delay != 0) return InputWaiting(e);
  const pc::BusyScope busy;
  return InputWaiting(e);
}

// Blocks go to and come from the planes byte for byte: whatever the text
// and drawing routines left in the graphics controller (a bit mask, set/
// reset, a write or read mode) is put back to its plain state first.
void PlainPlaneAccess(pc::Ega& ega) {
  pictoolkit::SetGraphicsRegister(ega, pc::kGcEnableSetReset, 0);
  pictoolkit::SetGraphicsRegister(ega, pc::kGcDataRotate, 0);
  pictoolkit::SetGraphicsRegister(ega, pc::kGcMode, 0);
  pictoolkit::SetGraphicsRegister(ega, pc::kGcBitMask, 0xFF);
}

// --- Building -------------------------------------------------------------

void BuildFlic(Editor& e, const std::string& path, int width, int height) {
  formats::FlicBuilder builder(kEditorBanner, std::min(width, formats::kFlicMaxBuildWidth),
                               std::min(height, formats::kFlicMaxBuildHeight));
  const int blocks = builder.BlocksPerPicture();
  const std::string dir = PictureDirectory(e);
  // The sources are the frames F5 captures with the mask of the settings.
  std::vector<std::string> sources = FindNames(PlanFrames(dir, e.config.ReadText(kCaptureMask, 18)).search_mask);
  std::sort(sources.begin(), sources.end(), FrameNameLess);
  const auto reference_bytes = static_cast<std::uint32_t>(blocks) * formats::kFlicBlockBytes;
  // Nothing to build from, an area without a whole block, or no memory for
  // the reference picture: a short beep, and the old file stays.
  // The builder takes the memory of the two area buffers for its run.
  imaging::FreeBuffer(e.area_buffer);
  imaging::FreeBuffer(e.block_buffer);
  if (sources.empty() || blocks == 0 || !pc::HeapClaim(reference_bytes)) {
    pictoolkit::ShortBeep();
  } else {
    for (const std::string& name : sources) {
      // A picture the kit cannot show leaves the screen as it was: that
      // frame then carries no changed block.
      imaging::DisplayPcx(e.ega, JoinPath(dir, name), kBuildX, kBuildY, 0);
      builder.AddPicture(ReadFlicBlocks(e.ega, builder.header(), kBuildX, kBuildY));
    }
    const std::vector<std::uint8_t> file = builder.Finish();
    // Written whole under a temporary name; a failure keeps the old show and says so.
    if (pc::dos::WriteFileReplacing(path, file) != pc::dos::kOk) ShowEditorError(e, imaging::kKitWriteError);
    pc::HeapRelease(reference_bytes);
  }
  pictoolkit::ClearStatusLine(e.kit);
  CreateAreaBuffers(e);
}

// --- Playing --------------------------------------------------------------

// What one play keeps across its frames.
struct Play {
  int choice = 0;
  int delay = 0;
  std::string prefix;  // recording: picture directory + name + "_"
  int first_number = 0;
};

void SaveFrame(Editor& e, const FlicHeader& h, const Play& play, int number, int x, int y) {
  imaging::SavePcxArea(e.ega, FrameName(play.prefix, number), x, y, x + h.width, y + h.height, 0);
}

// Asks the recording's name and saves the screen area as its first picture.
void StartRecording(Editor& e, Play& play, const FlicHeader& h, int x, int y) {
  StatusMessage(e, 120, kRecordingNamePrompt, 4);
  std::string name;
  pictoolkit::EditLine(e.kit, name, "cegag.fon", 260, 337, 8, 8, 4, 13, pictoolkit::kAnyEditable);
  name = name.substr(0, 4);
  if (name.empty()) name = "flic";
  play.prefix = JoinPath(PictureDirectory(e), name + "_");
  StatusMessage(e, 100, kRecordingStatus, 4);
  // One past the highest number there, so that no earlier recording is overwritten.
  play.first_number = NextFrameNumber(name + "_", FindNames(play.prefix + "*.pcc"));
  SaveFrame(e, h, play, play.first_number, x, y);
}

FlicProblem LoadShow(const std::string& path, FlicShow& show, int x, int y, bool& opened) {
  std::vector<std::uint8_t> bytes;
  opened = pc::dos::ReadWholeFile(path, bytes) == pc::dos::kOk;
  if (!opened) return FlicProblem::kNone;
  const FlicProblem problem = formats::ReadFlicShow(std::move(bytes), show);
  if (problem != FlicProblem::kNone) return problem;
  // Its blocks must land inside the screen from the origin.
  const FlicHeader& h = show.header;
  if (x < 0 || y < 0 || x + h.Columns() * h.block_width > pc::kScreenWidth ||
      y + h.Rows() * h.block_height > pc::kScreenHeight)
    return FlicProblem::kDamaged;
  return FlicProblem::kNone;
}

void PlayFlic(Editor& e, const std::string& path, int x, int y) {
  FlicShow show;
  bool opened = false;
  const FlicProblem problem = LoadShow(path, show, x, y, opened);
  if (!opened) {
    pictoolkit::EnableAllPlanes(e.ega);
    ShowEditorError(e, imaging::kKitFileError);  // the file cannot be read
    return;
  }
  if (problem != FlicProblem::kNone) {
    e.graph.SetActivePage(1);
    e.graph.ClearDevice();
    e.graph.SetActivePage(0);
    ShowEditorError(e, problem == FlicProblem::kRefused ? kRefusedShow : kNotAShow);
    return;
  }
  const FlicHeader& h = show.header;
  Play play;
  play.delay = h.delay;
  pictoolkit::DrawActivityLamp(e.kit, kLampX, kLampY, 6);
  play.choice = ChooseFromList(e, kPlayList);
  if (play.choice < 1 || play.choice > kChoiceInformation) return;
  auto apply = [&] {
    FlicPlayOptions(e, path, play.choice, play.delay, h.block_width, h.block_height, h.frames, h.min_blocks,
                    h.max_blocks);
  };
  apply();
  StatusMessage(e, 150, kPlayingStatus, 1);
  if (play.choice != kChoiceOverScreen) {
    DrawFlicPicture(e.ega, show, x, y);
    if (play.delay != 0) e.delay(play.delay);
  }
  if (play.choice == kChoiceRecord) StartRecording(e, play, h, x, y);

  while (play.choice != kChoiceStop) {
    bool restart = false;
    // A show without delta frames waits here for the key that interrupts it.
    if (show.frames.empty()) pc::WaitForInput(100);
    for (std::size_t i = 0; i <= show.frames.size() && !restart && play.choice != kChoiceStop;) {
      // The key that interrupts is the first key of the question or the menu.
      if (InputBetweenFrames(e, play.delay) && (play.choice != kChoiceRecord ||
                              AskQuestion(e, kStopRecordingQuestion, kWindowX, kWindowY))) {
        pictoolkit::DrawActivityLamp(e.kit, kLampX, kLampY, 6);
        play.choice = ChooseFromList(e, kPlayAgainList);
        if (play.choice < 0 || play.choice > kChoiceInformation) play.choice = kChoiceOverScreen;
        apply();
        StatusMessage(e, 150, kPlayingStatus, 1);
        if (play.choice >= 1 && play.choice <= 3) play.choice = kChoiceOverScreen;
        else if (play.choice != kChoiceStop) restart = true;
        if (play.choice == kChoiceRecord) StartRecording(e, play, h, x, y);
        continue;
      }
      if (i == show.frames.size()) break;
      DrawFlicFrame(e.ega, show, i, x, y);
      if (play.delay != 0) {
        e.delay(play.delay);
        if (play.choice == kChoiceRecord) SaveFrame(e, h, play, static_cast<int>(i) + play.first_number + 1, x, y);
      }
      ++i;
    }
    if (!restart && play.choice == kChoiceRecord) {
      // Recording ends after one pass; the show goes on repeating.
      play.choice = kChoiceOverScreen;
      StatusMessage(e, 150, kPlayingStatus, 4);
    }
  }
  pictoolkit::ClearStatusLine(e.kit);
}

}  // namespace

bool FrameNameLess(const std::string& a, const std::string& b) {
  std::size_t i = 0, j = 0;
  auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < a.size() && j < b.size()) {
    if (digit(a[i]) && digit(b[j])) {
      std::size_t ie = i, je = j;
      while (ie < a.size() && a[ie] == '0') ++ie;
      while (je < b.size() && b[je] == '0') ++je;
      std::size_t ia = ie, jb = je;
      while (ia < a.size() && digit(a[ia])) ++ia;
      while (jb < b.size() && digit(b[jb])) ++jb;
      // Fewer significant digits is the smaller number; then digit by digit.
      if (ia - ie != jb - je) return ia - ie < jb - je;
      const int c = a.compare(ie, ia - ie, b, je, jb - je);
      if (c != 0) return c < 0;
      i = ia;
      j = jb;
    } else {
      if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
      ++i;
      ++j;
    }
  }
  if (a.size() - i != b.size() - j) return a.size() - i < b.size() - j;
  return a < b;
}

std::vector<std::uint8_t> ReadFlicBlocks(pc::Ega& ega, const FlicHeader& h, int x, int y) {
  PlainPlaneAccess(ega);
  const std::size_t block_bytes = h.BlockBytes();
  std::vector<std::uint8_t> blocks(static_cast<std::size_t>(h.BlocksPerPicture()) * block_bytes);
  std::size_t at = 0;
  for (int l = 0; l < h.Rows(); ++l)
    for (int n = 0; n < h.Columns(); ++n, at += block_bytes)
      pictoolkit::ReadPlanarBlock(ega, std::span(blocks).subspan(at, block_bytes), h.block_width / 8, h.block_height,
                                  x + h.block_width * n, y + h.block_height * l);
  return blocks;
}

void DrawFlicPicture(pc::Ega& ega, const FlicShow& show, int x, int y) {
  PlainPlaneAccess(ega);
  const FlicHeader& h = show.header;
  int n = 0;
  for (int l = 0; l < h.Rows(); ++l)
    for (int c = 0; c < h.Columns(); ++c, ++n)
      pictoolkit::WritePlanarBlock(ega, show.FirstBlock(n), h.block_width / 8, h.block_height,
                                   x + h.block_width * c, y + h.block_height * l, pc::kBytesPerRow);
  pictoolkit::EnableAllPlanes(ega);
}

void DrawFlicFrame(pc::Ega& ega, const FlicShow& show, std::size_t frame, int x, int y) {
  PlainPlaneAccess(ega);
  const FlicHeader& h = show.header;
  for (const formats::FlicEntry& entry : show.frames.at(frame))
    pictoolkit::WritePlanarBlock(ega, show.Block(entry.offset), h.block_width / 8, h.block_height,
                                 x + h.block_width * entry.column, y + h.block_height * entry.row, pc::kBytesPerRow);
  pictoolkit::EnableAllPlanes(ega);
}

void FlicPlayOptions(Editor& e, const std::string& name, int choice, int& delay, int block_width, int block_height,
                     int frames, int min_blocks, int max_blocks) {
  switch (choice) {
    case 1:
    case 4:
      delay = 0;
      return;
    case 2:
    case 5:
      delay = 50;
      return;
    case 3:
      delay = 120;
      return;
    case kChoiceInformation:
      break;
    default:
      return;
  }
  e.graph.SetActivePage(1);
  e.graph.ClearDevice();
  e.graph.SetVisualPage(1);
  // The buffer a frame of the most blocks takes, as a 16-bit number.
  const auto buffer = static_cast<std::int16_t>((block_width * 4 / 8 * block_height + 4) * (max_blocks + 1));
  char line[8][120];
  std::snprintf(line[0], sizeof line[0], "1. Flic %s    ", name.c_str());
  std::snprintf(line[1], sizeof line[1], "2. Block size %i*%i    ", block_width, block_height);
  std::snprintf(line[2], sizeof line[2], "3. Number of screens %i   ", frames);
  std::snprintf(line[3], sizeof line[3], "4. Delay between screens %i   ", delay);
  std::snprintf(line[4], sizeof line[4], "5. Min number of blocks  %i   ", min_blocks);
  std::snprintf(line[5], sizeof line[5], "6. Max number of blocks  %i   ", max_blocks);
  std::snprintf(line[6], sizeof line[6], "7. Size of buffer  %i   ", buffer);
  std::snprintf(line[7], sizeof line[7], "   Press any key or mouse button ...");
  // Each line opens with a new line at the left margin, as the teletype
  // writes them: row 1 onwards in 14-pixel character rows.
  e.graph.SetColour(15);
  for (int k = 0; k < 8; ++k) e.graph.OutTextXY(0, 14 * (k + 1), line[k]);
  while (!InputWaiting(e)) pc::WaitForInput(100);
  std::uint16_t key = 0;
  if (pc::keyboard::KeyWaiting(key)) pc::keyboard::ReadKey();
  while (MouseButtons(e) != 0) pc::WaitForInput(20);
  e.graph.SetActivePage(0);
  e.graph.SetVisualPage(0);
}

int BuildOrPlayFlic(Editor& e, const std::string& name, int x, int y, int type) {
  if (type == kFlicBuild) BuildFlic(e, name, x, y);
  else if (type == kFlicPlay) PlayFlic(e, name, x, y);
  return 0;
}

}  // namespace piceditor

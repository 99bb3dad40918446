// The area buffer and the directories of the editor.
#include "piceditor/drawing_area.h"

#include "pc/dos/dos.h"
#include "pc/machine/clock.h"
#include "pc/machine/speaker.h"
#include "piceditor/blocks.h"
#include "piceditor/picture_names.h"

namespace piceditor {

namespace {

// Moves rectangles of a page to and from the editor's one area buffer, and works out its
// directories. SnapshotDrawingArea has to run before a change for RestoreDrawingArea to undo it,
// and another grab through GrabToAreaBuffer in between replaces the snapshot.
std::string Directory(Editor& e, std::uint32_t field, std::string_view folder) {
  std::string typed = e.config.ReadText(field);
  if (typed.size() >= 2) return typed;
  return JoinPath(pc::dos::CurrentDirectory(), folder);
}

}  // namespace

int GrabToAreaBuffer(Editor& e, int x1, int y1, int x2, int y2, int page) {
  return ReportKitError(e.kit, imaging::FillBuffer(e.ega, e.area_buffer, page, x1, y1, x2, y2));
}

int PutAreaBuffer(Editor& e, int x, int y, int page) {
  return ReportKitError(e.kit, imaging::PutBuffer(e.ega, e.area_buffer, page, x, y, imaging::kPutCopy));
}

void SnapshotDrawingArea(Editor& e) { GrabToAreaBuffer(e, 31, 31, 529, 269, 0); }

void RestoreDrawingArea(Editor& e) { PutAreaBuffer(e, 31, 31, 0); }

int ClickSound() {
  pc::speaker::Sound(1000);
  // The tone runs on until NoSound, so this delay sets the length of the click and holds the
  // caller meanwhile.
  pc::clock::Delay(10);
  pc::speaker::NoSound();
  return 1;
}

std::string PictureDirectory(Editor& e) { return Directory(e, kPictureDirectory, kPictureFolder); }
std::string StampDirectory(Editor& e) { return Directory(e, kStampDirectory, kStampFolder); }

}  // namespace piceditor

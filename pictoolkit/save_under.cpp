/*
 * Keeps the screen beneath nested windows, in a memory buffer or in one picture file per level,
 * and puts it back. Each save raises the level and pushes a record on the stack in the toolkit
 * state; each restore pops the newest record and lowers the level, so restores must run in the
 * reverse order of the saves. The buffer is allocated and released by separate calls around that
 * pair.
 */
#include "pictoolkit/save_under.h"

#include <algorithm>

#include "pc/dos/dos.h"
#include "pictoolkit/hidden_pointer.h"
#include "pictoolkit/whole_picture.h"

namespace pictoolkit {

namespace {

void ReportKitError(ToolkitState& kit, int code) {
  if (code != imaging::kKitOk && kit.services.show_kit_error) kit.services.show_kit_error(code);
}

}  // namespace

std::string StoreFileName(int level) { return "store_" + std::to_string(level) + ".tmp"; }

imaging::KitBuffer AllocSaveUnder(ToolkitState& kit, int w, int h) {
  imaging::KitBuffer buffer = imaging::kNullBuffer;
  if (kit.save_level > 1) return buffer;
  ReportKitError(kit, imaging::CreateBuffer(w + 10, h + 10, buffer));
  return buffer;
}

int SaveUnder(ToolkitState& kit, int x, int y, int w, int h, imaging::KitBuffer buffer) {
  const HiddenPointer hidden(kit);
  kit.save_level += 1;
  // Both limits must be exceeded at level 1: 520 by 210 goes to a file, 520 by 200 stays in the
  // buffer.
  SavedArea area{kit.save_level, kit.save_level > 1 || (w > 500 && h > 200), x, y, w, h, buffer};
  int result;
  if (area.in_file) {
    if (kit.services.show_wait_hint) kit.services.show_wait_hint();
    result = imaging::SavePcxArea(kit.ega, StoreFileName(area.level), x, y, x + w, y + h + 20);
    // A level used again has the same file name, so its number is listed once for
    // DeleteStoreFiles.
    if (result == imaging::kKitOk &&
        std::find(kit.store_files_made.begin(), kit.store_files_made.end(), area.level) == kit.store_files_made.end())
      kit.store_files_made.push_back(area.level);
  } else {
    result = imaging::FillBuffer(kit.ega, buffer, 0, x, y, x + w, y + h + 10);
  }
  // The record is pushed even after a failure, so that RestoreUnder still finds one record for
  // each level.
  if (result != imaging::kKitOk) area.level = 0;  // nothing to put back at this level
  kit.saved.push_back(area);
  ReportKitError(kit, result);
  return 1;
}

bool RestoreUnder(ToolkitState& kit, int x, int y, imaging::KitBuffer buffer) {
  if (kit.save_level <= 0 || kit.saved.empty()) return false;
  const HiddenPointer hidden(kit);
  const SavedArea area = kit.saved.back();
  kit.saved.pop_back();
  if (area.level == 0) {  // the save failed and was reported: nothing to put back
    kit.save_level -= 1;
    return false;
  }
  // Position and buffer come from the caller, not from the record, so they must match those given
  // to SaveUnder.
  const int result = area.in_file ? DisplayWholePcx(kit.ega, StoreFileName(area.level), x, y, 0)
                                  : imaging::PutBuffer(kit.ega, buffer, 0, x, y, imaging::kPutCopy);
  ReportKitError(kit, result);
  kit.save_level -= 1;
  return result == imaging::kKitOk;
}

void FreeScreenBuffer(imaging::KitBuffer& buffer) { imaging::FreeBuffer(buffer); }

void DeleteStoreFiles(ToolkitState& kit) {
  for (const int level : kit.store_files_made) pc::dos::Delete(StoreFileName(level));
  kit.store_files_made.clear();
}

}  // namespace pictoolkit

// Page-strip files.
#include "piceditor/strip_files.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "imaging/picture_kit.h"
#include "pc/dos/dos.h"
#include "pictoolkit/whole_picture.h"

namespace piceditor {

namespace {

// Moves strips of the tall picture between page 1 and numbered PCX files, and removes those files
// again. Saving raises e.state.highest_strip, which bounds the first deleting pass and is then set
// back to -1.
constexpr int kStripsBeyondCount = 9;

// Whether a found name is a strip file: "SCR_" + digits + ".EMS".
bool IsStripFileName(const std::string& name) {
  std::string upper = name;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // Nine characters leave room for at least one digit; "SCR_.EMS" has eight and is refused here,
  // since all_of would accept an empty run.
  if (upper.size() < 9 || upper.rfind("SCR_", 0) != 0 || upper.substr(upper.size() - 4) != ".EMS") return false;
  const std::string digits = upper.substr(4, upper.size() - 8);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

}  // namespace

std::string StripFileName(int n) { return "scr_" + std::to_string(n) + ".ems"; }

int SaveStrip(Editor& e, int n, int y) {
  // Both corner rows are included, so 118 rows are saved and the last one is also the next slot's
  // first.
  const int code = imaging::SavePcxArea(e.ega, StripFileName(n), 0, y, pc::kScreenWidth - 1, y + kStripRows, 1);
  if (code == imaging::kKitOk) e.state.highest_strip = std::max<std::int16_t>(e.state.highest_strip, static_cast<std::int16_t>(n));
  return code;
}

int ShowStrip(Editor& e, int n, int y) { return pictoolkit::DisplayWholePcx(e.ega, StripFileName(n), 0, y, 1); }

void DeleteStripFiles(Editor& e) {
  // With highest_strip 12 and strip_count 5 the pass runs to 14.
  const int last = std::max<int>(e.state.highest_strip, e.state.strip_count + kStripsBeyondCount);
  for (int n = 0; n <= last; ++n) pc::dos::Delete(StripFileName(n));
  // Strips of an earlier run that ended before its exit could delete them.
  std::vector<std::string> stale;
  pc::dos::SearchRec rec;
  for (auto err = pc::dos::FindFirst("scr_*.ems", 0, rec); err == pc::dos::kOk; err = pc::dos::FindNext(rec))
    if (IsStripFileName(rec.name)) stale.push_back(rec.name);
  // Deleting waits until the search is over, so the directory does not change under it.
  for (const std::string& name : stale) pc::dos::Delete(name);
  e.state.highest_strip = -1;
}

}  // namespace piceditor

// The viewer's work files: the solver's results b2.tmp and b2(dskr).tmp,
// the description index b2(des).tmp, and what the viewer deletes at its end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/dos/dos_file.h"

namespace viewer {

struct WorkFiles {
  pc::dos::File descriptions;  // b2(des).tmp
  pc::dos::File index;         // b2(dskr).tmp, closed once the results are read
  pc::dos::File results;       // b2.tmp
};

// `OpenWorkFiles`: b2(des).tmp read-write (made when missing, unless the
// mode is YES_CODE), b2(dskr).tmp read-only and b2.tmp read-write. YES_CODE
// when all three opened; otherwise none of them is left open and -1.
int OpenWorkFiles(WorkFiles& files, int mode);
// `CloseWorkFiles`: closes whichever of the three are open.
void CloseWorkFiles(WorkFiles& files);

// Description pages kept at least up to this number are deleted at the end.
inline constexpr int kDescriptionPagesKept = 50;

// The names deleted when the viewer ends, in the current directory: the
// work files, the standard description, the save-under file, and the
// description pages 1 .. max(counter, 50) of both kinds.
std::vector<std::string> FilesDeletedAtEnd(int description_counter);
// Deletes them; names that do not exist are passed over.
void DeleteWorkFiles(int description_counter);

}  // namespace viewer

// Numbered pictures of the solutions taken from the picture libraries:
// folian extracts the member into the current directory, the kit shows it
// on the hidden page, and the extracted file is deleted again.
#pragma once

#include <functional>
#include <string>

#include "pc/dos/dos_file.h"
#include "pictoolkit/toolkit_state.h"

namespace pictoolkit {

enum IllustrationKind : int { kPrincipalPicture = 1, kConcretePicture = 2, kStandardPicture = 3 };

// The member and library names of picture n of a kind ("k_1234.pcc" in
// "elc_12.lib"); empty for another kind or a negative number.
std::string IllustrationMember(int n, int kind);
std::string IllustrationLibrary(int n, int kind);

// Where a program's edition differs: the settings field of its library
// directory, and what it draws when there is no picture (empty: the two
// "no illustration" messages in the toolkit's font).
struct IllustrationEdition {
  int library_field = 200;
  std::function<void(ToolkitState& kit, int x, int y)> show_missing;
};

// Shows picture n of the kind at (0, 0) of page 1, from the library in the
// settings record's library directory (by default IMAGES below the current
// directory). 1 when shown; 0 otherwise, after drawing the two "no
// illustration" texts at (x + 65, y + 100) and (x + 65, y + 120).
int ShowIllustration(ToolkitState& kit, pc::dos::File& settings, int x, int y, int n, int kind,
                     const IllustrationEdition& edition = {});

}  // namespace pictoolkit

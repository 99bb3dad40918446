// The picture-library window 46: the illustration of the element record
// whose number stands in the form is added to its library, extracted from
// it, deleted from it or moved into it by the library program, which the
// editor runs while its keyboard and mouse handlers stay installed.
#pragma once

#include "kbedit/kbedit_state.h"

#include <optional>
#include <string>

namespace kbedit {

enum class LibraryOperation { kAdd = 1, kExtract = 2, kDelete = 3, kMoveIn = 4 };

// The names of one record's picture, built from the message file and the
// record number: the program, the picture folder, the library of its
// hundred, the member (a bare 8.3 name) and the prepared picture to add.
struct LibraryNames {
  std::string program;
  std::string folder;
  std::string library;
  std::string member;
  std::string prepared;
};

// The names for the record number in the element form's field 0; none when
// the field holds no record number or the names would not be plain DOS names.
std::optional<LibraryNames> MakeLibraryNames(KbEdit& s);
// The library program's command line for an operation.
std::string LibraryCommandLine(LibraryOperation operation, const LibraryNames& names);

void DrawLibraryWindow(KbEdit& s);
void LibraryMenuEvent(KbEdit& s);
void InstallLibraryWindowHandlers(KbEdit& s);

}  // namespace kbedit

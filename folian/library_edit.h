// The library commands of folian: add files to a picture library, extract,
// delete or move members. A library is changed only by writing the whole new
// library under a temporary name and renaming it over the old one, so a
// command that fails at any step leaves the old library as it was; "move"
// deletes its sources only after the new library is safely written.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/dos/dos_name.h"

namespace folian {

// The DOS file steps of a command, one call each, so that a test can make
// any one of them fail.
class FileSteps {
 public:
  virtual ~FileSteps() = default;
  virtual pc::dos::Error ReadWhole(std::string_view path, std::vector<std::uint8_t>& bytes);
  // The whole file or nothing in place of an old one.
  virtual pc::dos::Error WriteReplacing(std::string_view path, std::span<const std::uint8_t> bytes);
  // A new file (an extracted member), over nothing.
  virtual pc::dos::Error WriteNew(std::string_view path, std::span<const std::uint8_t> bytes);
  virtual pc::dos::Error Delete(std::string_view path);
};

// Exit codes of folian.
enum Outcome : int {
  kDone = 0,
  kBadCommandLine = 1,
  kNotFound = 2,        // a file to add, or a member asked for by name
  kDamagedLibrary = 3,  // not a library, or one that breaks its layout
  kFileTrouble = 4,     // a file that cannot be read, written or deleted
  kPrinterTrouble = 5,
  kNoGraphicsScreen = 6,  // a print asked for while the text screen is shown
};

struct Result {
  Outcome outcome = kDone;
  std::string message;  // one line for the console when outcome is not kDone
};

enum class LibraryCommand { kAdd, kExtract, kDelete, kMove };

// Runs a command on the library with its file arguments. For add and move
// the arguments are files, wildcards in their last part matched in their
// folder (the current directory without one); a member of the same name is
// replaced; a missing library is created. For extract and delete they are
// member names or masks ("*.*" for all); extracted members become files of
// the current directory.
Result RunLibraryCommand(LibraryCommand command, std::string_view library, const std::vector<std::string>& files,
                         FileSteps& steps);

}  // namespace folian

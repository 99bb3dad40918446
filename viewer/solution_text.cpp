// Reading a stored text through the toolkit's reader.
#include "viewer/solution_text.h"

#include "pc/dos/dos_file.h"
#include "pictoolkit/message_text.h"

namespace viewer {

SolutionTextRead ReadSolutionText(pictoolkit::ToolkitState& kit, std::string_view path, std::uint32_t offset,
                                  PaneText& block) {
  SolutionTextRead read;
  const int lines = pictoolkit::ReadBaseText(kit, path, offset, block.bytes);
  if (lines == -1) {
    // The reader does not tell a missing file from a damaged text.
    pc::dos::File file;
    read.result = file.Open(path, pc::dos::OpenMode::kRead) == pc::dos::kOk ? kTextDamaged : kTextMissing;
  } else if (lines != NO_TEXT) {
    read.result = block.IndexLines();
    read.stored_length = kit.text.last_record_size;
    return read;
  } else {
    read.result = NO_TEXT;
  }
  block.Clear();
  return read;
}

}  // namespace viewer

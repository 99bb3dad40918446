// Message files and knowledge-base texts read into a text block: any bytes
// give a block whose tables point inside it and whose lines end within it,
// or are refused with the block as it was; a message line always ends
// within its 150 bytes.
//
// Input: the file, the file separator, then bytes that pick message
// numbers and an offset.
#include <algorithm>
#include <memory>

#include "fuzz/support/fuzz_support.h"
#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "pictoolkit/message_text.h"
#include "pictoolkit/toolkit_state.h"

namespace {

struct Toolkit {
  Toolkit() : state(std::make_unique<pc::EgaState>()), ega(*state), graph(ega), tk(ega, graph) {}
  std::unique_ptr<pc::EgaState> state;
  pc::Ega ega;
  pc::Graph graph;
  pictoolkit::ToolkitState tk;
};

void CheckBlock(const pictoolkit::ToolkitState& tk, const pictoolkit::TextBlock& block, int count) {
  FUZZ_CHECK(count >= 0 && count < static_cast<int>(block.size()), "a block holds fewer lines than bytes");
  for (int k = 1; k <= count; ++k) {
    const std::size_t at = tk.text.line_table[static_cast<std::size_t>(k)];
    FUZZ_CHECK(at >= 1 && at <= block.size() - 1 && block[at - 1] == 0, "line k starts after the k-th line end");
  }
  FUZZ_CHECK(std::find(block.begin(), block.end(), 7) != block.end(), "the text ends within its block");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseMachine();
  fuzz::ClearDrive();
  static Toolkit t;
  pictoolkit::ToolkitState& tk = t.tk;
  const auto parts = fuzz::SplitFiles(data, size, 2);
  fuzz::PutFile("t.err", parts[0]);
  const auto pick = parts[1];
  const auto word = [&](std::size_t i) {
    return static_cast<int>(static_cast<std::int16_t>((i < pick.size() ? pick[i] : 0) |
                                                      (i + 1 < pick.size() ? pick[i + 1] : 0) << 8));
  };
  for (std::size_t i = 0; i < 8; i += 2) {
    const int number = word(i);
    if (number == pictoolkit::kFatalErrorCode) continue;
    pictoolkit::TextBlock block;
    block.fill('z');
    tk.text.link_count = 0xABCD;
    const int count = pictoolkit::ReadMessageBlock(tk, "t.err", number, block);
    if (count < 0) {
      FUZZ_CHECK(block[0] == 'z' && tk.text.link_count == 0xABCD, "a refused message leaves block and tables");
    } else {
      CheckBlock(tk, block, count);
      FUZZ_CHECK(tk.text.link_count <= tk.text.link_targets.size(), "the links fit their table");
    }
    pictoolkit::MessageLine line;
    line.fill('q');
    if (pictoolkit::ReadMessageLine(tk, "t.err", number, line) == 1)
      FUZZ_CHECK(std::find(line.begin(), line.end(), '\0') != line.end(), "a message line ends within its buffer");
  }
  pictoolkit::TextBlock block;
  block.fill('z');
  const auto offset = static_cast<std::uint32_t>(static_cast<std::uint16_t>(word(8))) % (parts[0].size() + 2);
  const int lines = pictoolkit::ReadBaseText(tk, "t.err", offset, block);
  if (lines == -1 || lines == pictoolkit::NO_TEXT) {
    if (lines == -1) FUZZ_CHECK(block[0] == 'z', "a refused text leaves the block");
  } else {
    CheckBlock(tk, block, lines);
  }
  return 0;
}

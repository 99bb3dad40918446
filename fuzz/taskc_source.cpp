// The example-task source of taskc, over the shipped dictionary: a source
// that parses gives a task whose file the shell loads.
#include <memory>

#include "formats/dictionary_file.h"
#include "formats/task_file.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/taskc/task_source.h"

namespace {

// Turns arbitrary source text into a task, using a dictionary from the installed system, then
// passes the encoded task through the decoder and the encoder again. A source with parse errors
// ends the run quietly. For the others, the decoder must accept the bytes and encoding the decoded
// task must give the same bytes.
formats::DictionaryFile ShippedDictionary() {
  const std::string bytes = fuzz::ReadHostFile(fuzz::InstalledSystem() / "myu.bin");
  auto read = formats::DecodeDictionaryFile(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!read.ok()) fuzz::Fail("the shipped dictionary does not read: " + read.error);
  return read.dictionary;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the dictionary is read and decoded on the first input only and then shared,
  // unchanged, by later ones.
  static const formats::DictionaryFile dictionary = ShippedDictionary();
  const auto parsed = std::make_unique<taskc::ParseResult>(
      taskc::ParseTaskSource(fuzz::Text({data, size}), "fuzz.txt", dictionary));
  if (!parsed->errors.empty()) return 0;
  const std::vector<std::uint8_t> file = formats::EncodeTaskFile(parsed->task, false);
  auto loaded = std::make_unique<formats::TaskData>();
  FUZZ_CHECK(formats::DecodeTaskFile(file, false, *loaded) == formats::TaskFileProblem::kNone,
             "the shell loads the task taskc built");
  FUZZ_CHECK(formats::EncodeTaskFile(*loaded, false) == file, "the task loads as it was built");
  return 0;
}

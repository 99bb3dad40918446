// The dictionary source of dictc: a source that parses gives a dictionary
// that passes its checks and reads back from its file as it was.
#include "formats/dictionary_file.h"
#include "fuzz/support/fuzz_support.h"
#include "tools/dictc/dict_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const dictc::ParseResult parsed = dictc::ParseDictionarySource(fuzz::Text({data, size}), "fuzz.txt");
  if (!parsed.errors.empty()) return 0;
  FUZZ_CHECK(formats::CheckDictionary(parsed.dictionary).empty(), "a parsed dictionary passes its checks");
  const std::vector<std::uint8_t> file = formats::EncodeDictionaryFile(parsed.dictionary);
  const formats::DictionaryResult read = formats::DecodeDictionaryFile(file);
  FUZZ_CHECK(read.ok(), "the built file reads: " + read.error);
  FUZZ_CHECK(read.dictionary.groups == parsed.dictionary.groups && read.dictionary.entries == parsed.dictionary.entries,
             "the built file reads as the source's groups and entries");
  FUZZ_CHECK(formats::EncodeDictionaryFile(read.dictionary) == file, "the built file writes back to itself");
  return 0;
}

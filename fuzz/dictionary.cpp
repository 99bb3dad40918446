// The dictionary myu.bin: a file that reads is sound by the dictionary's own
// checks and writes back to bytes that read as the same dictionary; the
// shell's catalogue loading takes it.
#include "formats/dictionary_file.h"
#include "formats/file_store.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const formats::DictionaryResult read = formats::DecodeDictionaryFile({data, size});
  if (!read.ok()) return 0;
  FUZZ_CHECK(formats::CheckDictionary(read.dictionary).empty(), "a dictionary read passes its checks");
  const std::vector<std::uint8_t> written = formats::EncodeDictionaryFile(read.dictionary);
  FUZZ_CHECK(written.size() == formats::DictionaryFileSize(read.dictionary.groups.size(),
                                                           read.dictionary.entries.size()),
             "a dictionary written has its size");
  const formats::DictionaryResult again = formats::DecodeDictionaryFile(written);
  FUZZ_CHECK(again.ok() && again.dictionary == read.dictionary, "a dictionary written reads as the same dictionary");

  formats::MemoryFileStore store;
  FUZZ_CHECK(formats::WriteDictionaryFile(store, read.dictionary).empty(), "a sound dictionary is saved");
  const formats::DictionaryResult loaded = formats::LoadDictionary(store);
  FUZZ_CHECK(loaded.ok() && loaded.dictionary == read.dictionary, "a saved dictionary loads as it was");
  return 0;
}

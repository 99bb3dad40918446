// dictc: builds the dictionary myu.bin of a folder from its source (UTF-8).
//   dictc SOURCE FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "formats/dictionary_file.h"
#include "tools/common/host_file_store.h"
#include "tools/dictc/dict_source.h"

// Reads the whole source, parses it, prints the errors and writes the dictionary only when there
// are none, so a faulty source leaves the folder untouched. The exit code is 2 for a wrong
// argument count, 1 for a failure and 0 for success.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: dictc SOURCE FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "dictc: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = dictc::ParseDictionarySource(text.str(), argv[1]);
  for (const auto& error : parsed.errors) std::cerr << error << "\n";
  if (!parsed.errors.empty()) return 1;

  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  // create_directories returns false for a folder that already exists, so ec and the path itself
  // are tested instead.
  if (ec || !std::filesystem::is_directory(argv[2])) {
    std::cerr << "dictc: cannot make the folder " << argv[2] << "\n";
    return 1;
  }
  tools::HostFileStore out(argv[2]);
  if (const auto error = formats::WriteDictionaryFile(out, parsed.dictionary); !error.empty()) {
    std::cerr << "dictc: " << error << "\n";
    return 1;
  }
  return 0;
}

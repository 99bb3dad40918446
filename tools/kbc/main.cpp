// kbc: compiles a knowledge-base source (UTF-8) into the record bases prm,
// elc, std and cnc of a folder.
//   kbc SOURCE FOLDER
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/common/host_file_store.h"
#include "tools/kbc/kb_build.h"
#include "tools/kbc/kb_source.h"

// Reads the whole source, parses it and builds the bases in the target folder, which is created if
// needed. All parse errors are printed, and any of them ends the run before the folder is touched.
// The exit code is 2 for wrong usage and 1 for other failures.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: kbc SOURCE FOLDER\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "kbc: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const auto parsed = kbc::ParseKbSource(text.str(), argv[1]);
  for (const auto& error : parsed.errors) std::cerr << error << "\n";
  if (!parsed.errors.empty()) return 1;

  std::error_code ec;
  std::filesystem::create_directories(argv[2], ec);
  // Tested separately so that the store is only opened on a path that really is a folder.
  if (ec || !std::filesystem::is_directory(argv[2])) {
    std::cerr << "kbc: cannot make the folder " << argv[2] << "\n";
    return 1;
  }
  tools::HostFileStore out(argv[2]);
  if (const auto error = kbc::BuildKnowledgeBase(parsed.source, out); !error.empty()) {
    std::cerr << "kbc: " << error << "\n";
    return 1;
  }
  return 0;
}

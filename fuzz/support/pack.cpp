// fuzz_pack OUT FILE...: one seed of a target whose input carries several
// files, the files joined by the separator the targets split at.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "fuzz/support/fuzz_support.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: fuzz_pack OUT FILE...\n";
    return 2;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "fuzz_pack: cannot read " << argv[i] << "\n";
      return 1;
    }
    if (i > 2) out << fuzz::kFileSeparator;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  return out ? 0 : 1;
}

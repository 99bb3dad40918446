// taskc: builds a task file from an example-task source (UTF-8), taking the
// names and catalogue codes from a built dictionary.
//   taskc SOURCE MYU.BIN OUTPUT
#include <filesystem>
#include <iostream>
#include <span>
#include <string>

#include "formats/dictionary_file.h"
#include "formats/task_file.h"
#include "tools/common/tool_files.h"
#include "tools/taskc/task_source.h"

// Loads the source and the dictionary, decodes the dictionary, and parses the source against it,
// since entry numbers in the source mean nothing without it. Only a parse without errors is
// encoded and written. Exit code 2 stands for wrong usage, 1 for any reported failure.
int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: taskc SOURCE MYU.BIN OUTPUT\n";
    return 2;
  }
  std::string source, dictionary_bytes;
  if (!tools::ReadSourceFile(argv[1], source)) {
    std::cerr << "taskc: cannot read " << argv[1] << "\n";
    return 1;
  }
  if (!tools::ReadSourceFile(argv[2], dictionary_bytes)) {
    std::cerr << "taskc: cannot read " << argv[2] << "\n";
    return 1;
  }
  const auto dictionary = formats::DecodeDictionaryFile(
      std::span(reinterpret_cast<const std::uint8_t*>(dictionary_bytes.data()), dictionary_bytes.size()));
  if (!dictionary.ok()) {
    std::cerr << "taskc: " << argv[2] << ": " << dictionary.error << "\n";
    return 1;
  }
  const auto parsed = taskc::ParseTaskSource(source, argv[1], dictionary.dictionary);
  // The parser goes on after a fault, so one run can list several of them before the build is
  // given up.
  for (const auto& error : parsed.errors) std::cerr << error << "\n";
  if (!parsed.errors.empty()) return 1;

  const std::filesystem::path output(argv[3]);
  std::error_code ec;
  // A bare file name has no parent to create. The error code is not looked at, because a folder
  // that could not be made shows up as a failed write below.
  if (output.has_parent_path()) std::filesystem::create_directories(output.parent_path(), ec);
  const auto bytes = formats::EncodeTaskFile(parsed.task, false);
  if (!tools::WriteOutputFile(output.string(),
                              std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    std::cerr << "taskc: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}

// Opening, closing and deleting the work files.
#include "viewer/work_files.h"

#include <algorithm>

#include "formats/solution_file.h"
#include "pc/dos/dos.h"
#include "viewer/descriptions.h"
#include "viewer/viewer_state.h"

namespace viewer {

int OpenWorkFiles(WorkFiles& files, int mode) {
  // Allows the call to be repeated on files already open, as when other results are opened.
  CloseWorkFiles(files);
  bool opened = files.descriptions.Open(kDescriptionIndexName, pc::dos::OpenMode::kReadWrite) == pc::dos::kOk;
  // With YES_CODE a missing description index is a failure, and no empty one is made in its place.
  if (!opened && mode != YES_CODE) {
    // Made only when missing: an existing index is never cut.
    std::uint8_t attributes = 0;
    if (pc::dos::GetAttributes(kDescriptionIndexName, attributes) == pc::dos::kFileNotFound)
      opened = files.descriptions.Create(kDescriptionIndexName) == pc::dos::kOk;
  }
  // Once one step has failed, the `opened &&` tests skip the remaining opens, and the flag stays
  // false to the end.
  opened = opened && files.index.Open(formats::kSolutionIndexFileName, pc::dos::OpenMode::kRead) == pc::dos::kOk;
  opened = opened && files.results.Open(formats::kSolutionFileName, pc::dos::OpenMode::kReadWrite) == pc::dos::kOk;
  if (opened) return YES_CODE;
  // Closes those that did open before the failure, so the caller never holds a partial set.
  CloseWorkFiles(files);
  return -1;
}

void CloseWorkFiles(WorkFiles& files) {
  files.descriptions.Close();
  files.index.Close();
  files.results.Close();
}

std::vector<std::string> FilesDeletedAtEnd(int description_counter) {
  std::vector<std::string> names = {std::string(formats::kSolutionFileName), std::string(kDescriptionIndexName),
                                    std::string(formats::kSolutionIndexFileName), "std.des", "store_2.tmp"};
  // The counter can only raise the limit: 12 still gives 50 pages, 60 gives 60. With two names per
  // page and the five fixed ones, 50 pages make 105 names.
  const int last = std::max(description_counter, kDescriptionPagesKept);
  for (int n = 1; n <= last; ++n) {
    names.push_back(DescriptionPageName(n, false));
    names.push_back(DescriptionPageName(n, true));
  }
  return names;
}

void DeleteWorkFiles(int description_counter) {
  // The result of each deletion is ignored, so one name that fails does not keep the rest from
  // being tried.
  for (const std::string& name : FilesDeletedAtEnd(description_counter)) pc::dos::Delete(name);
}

}  // namespace viewer

// The knowledge-base source of kbc: a source that parses builds record
// bases that the solver opens as a sound knowledge base.
#include "formats/file_store.h"
#include "fuzz/support/fuzz_support.h"
#include "solverlib/kb_readers.h"
#include "tools/kbc/kb_build.h"
#include "tools/kbc/kb_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kbc::ParseResult parsed = kbc::ParseKbSource(fuzz::Text({data, size}), "fuzz.txt");
  if (!parsed.errors.empty()) return 0;
  formats::MemoryFileStore store;
  const std::string error = kbc::BuildKnowledgeBase(parsed.source, store);
  if (!error.empty()) return 0;
  auto kb = std::make_unique<solver::KnowledgeBase>();
  const solver::KbOpenResult opened = solver::OpenKnowledgeBase(store, *kb);
  FUZZ_CHECK(opened.ok(), "the solver opens the bases kbc built: " + opened.Message());
  FUZZ_CHECK(kb->principles.count() == parsed.source.prm_records.size() &&
                 kb->concrete.count() == parsed.source.elc_records.size() &&
                 kb->standard.count() == parsed.source.std_records.size(),
             "every record of the source is in its base");
  return 0;
}

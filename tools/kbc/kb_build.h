// Builds the four record bases (prm, elc, std, cnc: .blc, .tst and .txt each)
// from a parsed knowledge-base source into a folder, replacing what was there
// only once each new base is complete.
#pragma once

#include <string>

#include "formats/file_store.h"
#include "tools/kbc/kb_source.h"

namespace kbc {

// Empty when done; otherwise what failed.
std::string BuildKnowledgeBase(const KbSource& source, formats::FileStore& out);

}  // namespace kbc

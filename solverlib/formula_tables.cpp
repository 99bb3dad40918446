// Token and name tables.
#include "solverlib/formula_tables.h"

namespace solver {

Word FunctionWord(std::string_view text) {
  // The index is cast straight to Word, so FormulaWords and the enum must keep the same order,
  // functions first.
  for (int w = 0; w < kFunctionWords; ++w)
    if (FormulaWords[w] == text) return static_cast<Word>(w);
  return Word::kNone;
}

Word SymbolWord(char c) {
  for (std::size_t w = kFunctionWords; w < FormulaWords.size(); ++w)
    if (FormulaWords[w].size() == 1 && FormulaWords[w][0] == c) return static_cast<Word>(w);
  return Word::kNone;
}

void TokenTable::Clear() {
  slots.fill(FormulaToken{});
  count = 0;
}

bool TokenTable::Append(const FormulaToken& token) {
  // Checked before the increment, since the one-byte count would wrap to 0 after 255.
  if (count >= kMaxTokens) return false;
  ++count;
  slots[count] = token;
  return true;
}

void NameTable::Clear() {
  slots.fill(FormulaName{});
  count = 0;
}

}  // namespace solver

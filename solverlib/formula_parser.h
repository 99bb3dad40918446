// The parser of the formula language. A formula is an equation, NAME "="
// expression, or a relation, NAME F7h followed by items marked with arrows.
// The parser turns its text into a token table and a name table.
#pragma once

#include <string_view>

#include "solverlib/formula_error.h"
#include "solverlib/formula_tables.h"

namespace solver {

struct ParsedFormula {
  formats::PString<255> text;  // as parsed; formula errors show it
  TokenTable tokens;
  NameTable names;

  bool IsEquation() const { return tokens.count >= 2 && tokens[2].Is(Word::kEquals); }
  bool IsRelation() const { return tokens.count >= 2 && tokens[2].Is(Word::kRelation); }
};

enum class ParseStatus {
  kAccepted,     // a complete equation or relation
  kNotAFormula,  // does not begin with an identifier and "=" or F7h: skipped
  kFailed,       // begins so but does not parse: error holds the formula error
};

struct ParseResult {
  ParseStatus status = ParseStatus::kNotAFormula;
  FormulaError error;
};

// Parses text (blanks already removed). Only an accepted formula replaces
// the tables of out. An equation that does not parse is error 0, a relation
// error 6; a number too large for a real is error 2. A full token table makes
// the parse fail the same way.
ParseResult ParseFormula(std::string_view text, ParsedFormula& out);

// Enters an identifier into the name table (Latin capitals lowered, stored
// cut to 7 characters; found only when the whole lowered text matches).
// Returns its name number, 0 when the table is full.
int AddFormulaName(NameTable& names, std::string_view identifier);

}  // namespace solver

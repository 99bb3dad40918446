// Recursive-descent parser of equations and relations.
#include "solverlib/formula_parser.h"

#include "solverlib/formula_scanner.h"
#include "solverlib/stored_real.h"

namespace solver {
namespace {

bool IsArrow(char c) { return c == '\x18' || c == '\x19' || c == '\x12'; }

// Each Parse method appends its tokens to f as it scans and undoes nothing on failure, so after a
// false result the tables hold a partial formula. ParseFormula therefore works on a local
// ParsedFormula. The precedence comes from the nesting expression, term, power, factor; no tree is
// built, and the tokens keep their text order.
class Parser {
 public:
  Parser(std::string_view text, ParsedFormula& f) : in_(text), f_(f) {}

  bool overflow() const { return overflow_; }
  bool AtEnd() const { return in_.AtEnd(); }

  // Function words are not looked up here, so even "sin" on the left side becomes a variable. It
  // is entered before any other identifier, which makes it name 1.
  bool LeftSide() {
    std::string_view id;
    return in_.ScanIdentifier(id) && EmitVariable(id);
  }
  // "=" or F7h after the left side, emitted; kNone when neither follows.
  Word Mark() {
    for (const Word w : {Word::kEquals, Word::kRelation})
      if (in_.ScanChar(WordText(w)[0])) return EmitOperator(w) ? w : Word::kNone;
    return Word::kNone;
  }

  // A number at the start of an expression is a factor of its own, so "(-2"
  // holds the number -2; any other leading sign is stored as 0 followed by
  // the sign, and evaluates as 0 - x or 0 + x.
  bool ParseExpression() {
    const char c = in_.Peek();
    // With a number ahead the minus is left for ScanNumber, so it belongs to the number before any
    // power is seen: "-2^2" gives -2, ^, 2, while "-x^2" gives 0, -, x, ^, 2.
    if ((c == '+' || (c == '-' && !in_.NumberAhead()))) {
      in_.ScanChar(c);
      if (!EmitNumber(0) || !EmitOperator(SymbolWord(c))) return false;
    }
    if (!ParseTerm()) return false;
    while (!in_.AtEnd()) {
      const char op = in_.Peek();
      if (op != '+' && op != '-') break;
      // The operator is consumed before the next term is read, so in "a-2" the minus is an
      // operator and the number is 2. "a--2" also parses, with -2 as the second term, but "a+-x"
      // fails because a factor cannot begin with a sign that has no number.
      in_.ScanChar(op);
      if (!EmitOperator(SymbolWord(op)) || !ParseTerm()) return false;
    }
    return true;
  }

  bool ParseTerm() {
    if (!ParsePower()) return false;
    for (;;) {
      const char op = in_.Peek();
      // Peek gives 0 at the end of the text, which also ends this loop.
      if (op != '*' && op != '/') return true;
      in_.ScanChar(op);
      if (!EmitOperator(SymbolWord(op)) || !ParsePower()) return false;
    }
  }

  bool ParsePower() {
    if (!ParseFactor()) return false;
    while (in_.ScanChar('^'))
      if (!EmitOperator(Word::kPower) || !ParseFactor()) return false;
    return true;
  }

  bool ParseFactor() {
    double number = 0;
    // Numbers are tried first because a factor may begin with a minus that belongs to its number.
    // A failed ScanNumber leaves the position alone, so the identifier and the parenthesis are
    // tried from the same character.
    if (in_.ScanNumber(number)) return EmitNumber(number);
    std::string_view id;
    if (in_.ScanIdentifier(id)) {
      // The whole identifier is compared after lowering: "SIN(x)" calls the function, "sinx" is a
      // variable, and "sin" without "(" fails.
      const Word function = FunctionWord(LowerLatin(id));
      if (function == Word::kNone) return EmitVariable(id);
      return EmitFunction(function) && ParseParenthesised();
    }
    return ParseParenthesised();
  }

  bool ParseRelationList() {
    if (!ParseRelationItem()) return false;
    while (in_.ScanChar(',')) {
      if (!EmitOperator(Word::kComma)) return false;
      // The comma token has already been stored by then, so it stays in the table as the last
      // token.
      if (in_.AtEnd()) return true;  // a closing comma ends the list
      if (!ParseRelationItem()) return false;
    }
    return true;
  }

  bool ParseRelationItem() {
    if (!ParseFactor()) return false;
    // Zero or more arrows are accepted here; ApplyRelationArrows reads only the one directly
    // behind the item.
    while (IsArrow(in_.Peek())) {
      const char arrow = in_.Peek();
      in_.ScanChar(arrow);
      if (!EmitOperator(SymbolWord(arrow))) return false;
    }
    return true;
  }

 private:
  bool ParseParenthesised() {
    if (!in_.ScanChar('(')) return false;
    if (!EmitOperator(Word::kOpen) || !ParseExpression()) return false;
    return in_.ScanChar(')') && EmitOperator(Word::kClose);
  }

  bool EmitNumber(double value) {
    FormulaToken t;
    t.kind = TokenKind::kNumber;
    if (!StoreReal(value, t.value)) {
      // Remembered apart from the false result, so that ParseFormula can tell a number too large
      // to store from a syntax failure.
      overflow_ = true;
      return false;
    }
    return f_.tokens.Append(t);
  }
  bool EmitOperator(Word w) {
    FormulaToken t;
    t.kind = TokenKind::kOperator;
    t.text = WordText(w);
    t.word = w;
    return f_.tokens.Append(t);
  }
  bool EmitFunction(Word w) {
    FormulaToken t;
    t.kind = TokenKind::kFunction;
    t.text = WordText(w);
    t.word = w;
    return f_.tokens.Append(t);
  }
  bool EmitVariable(std::string_view id) {
    FormulaToken t;
    t.kind = TokenKind::kVariable;
    t.text = LowerLatin(id);
    // The token's name number is still 0 here; LinkVariablesToNames sets it once the name table is
    // complete.
    return f_.tokens.Append(t) && AddFormulaName(f_.names, id) != 0;
  }

  FormulaScanner in_;
  ParsedFormula& f_;
  bool overflow_ = false;
};

// A variable takes the value of the last name spelt as its text, as loading
// the names' values one name after another gives it.
void LinkVariablesToNames(ParsedFormula& f) {
  for (int t = 1; t <= f.tokens.count; ++t) {
    FormulaToken& token = f.tokens[t];
    if (token.kind != TokenKind::kVariable) continue;
    // The search runs downwards because the same cut name can stand in the table twice:
    // "x=abcdefgh+abcdefgh" makes names 2 and 3, both "abcdefg", and both tokens get number 3.
    for (int n = f.names.count; n >= 1; --n) {
      if (f.names[n].name == token.text) {
        token.name = static_cast<std::uint8_t>(n);
        break;
      }
    }
  }
}

}  // namespace

int AddFormulaName(NameTable& names, std::string_view identifier) {
  const std::string lowered = LowerLatin(identifier);
  for (int n = 0; n <= names.count; ++n)
    if (names[n].name.view() == lowered) return n;
  // The test must come before the increment: count is a single byte and would wrap from 255 to 0.
  if (names.count >= kMaxNames) return 0;
  ++names.count;
  names[names.count] = FormulaName{std::string_view(lowered), 0};
  return names.count;
}

ParseResult ParseFormula(std::string_view text, ParsedFormula& out) {
  ParsedFormula f;  // both tables start cleared
  f.text = text;
  // The parser views the copy in f.text, which must stay unchanged while it runs.
  Parser p(f.text.view(), f);
  if (!p.LeftSide()) return {};

  const Word mark = p.Mark();
  if (mark == Word::kNone) return {};
  const bool parsed = mark == Word::kEquals ? p.ParseExpression() : p.ParseRelationList();
  // Text left over after a complete expression is a failure too, such as the ")" in "x=a)".
  if (!parsed || !p.AtEnd()) {
    FormulaErrorCode code = mark == Word::kEquals ? FormulaErrorCode::kInvalidSyntax
                                                  : FormulaErrorCode::kInvalidOrder;
    if (p.overflow()) code = FormulaErrorCode::kOverflow;
    return {ParseStatus::kFailed, FormulaError{code, f.text}};
  }
  LinkVariablesToNames(f);
  out = f;
  return {ParseStatus::kAccepted, {}};
}

}  // namespace solver

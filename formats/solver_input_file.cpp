// The solver input codec.
#include "formats/solver_input_file.h"

#include "formats/number_text.h"
#include "formats/text_reader.h"

namespace formats {
namespace {

// Writes the solver's input as text lines and reads it back in one fixed order: option, title,
// text, then five lists, each after a line with its count. The headers here follow the counts and
// are skipped on reading. Writer collects the fields of a line until End; Reader takes fields one
// by one, and after the first failure its calls return empty values without reading on, so the
// decoder can run down to its end and return that failure.
constexpr auto kIndicatorsHeader = "  {Всего показателей}"_cp866;
constexpr auto kParametersHeader = "  {Всего параметров}"_cp866;
constexpr auto kPhasesHeader = "  {Всего  фаз}"_cp866;
constexpr auto kElementsHeader = "  {Всего элементов}"_cp866;
constexpr auto kFormulasHeader = "  {Всего Формул=показателей}"_cp866;

// A text as one line holds it: what would end the line or the file is a blank.
std::string InLine(std::string_view text) {
  // One blank per character keeps the length: a CR LF pair becomes two blanks.
  std::string out(text);
  for (char& c : out)
    if (c == '\r' || c == '\n' || c == '\x1A') c = ' ';
  return out;
}

class Writer {
 public:
  Writer& Number(std::int64_t v) { return Text(std::to_string(v)); }
  Writer& Blank() { return Text(" "); }
  Writer& Text(std::string_view text) {
    // Passing each piece through InLine leaves End as the one place that breaks a line, so a title
    // with line breaks cannot shift the lines after it.
    line_ += InLine(text);
    return *this;
  }
  void End() {
    out_ += line_ + "\r\n";
    line_.clear();
  }
  void Count(std::size_t n, std::string_view header) {
    Number(static_cast<std::int64_t>(n)).Text(header).End();
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_, line_;
};

// Reads fields in file order and keeps the first failure.
class Reader {
 public:
  Reader(std::string_view bytes, SolverInputRead& result) : in_(bytes), result_(result) {}
  bool ok() const { return result_.ok(); }

  std::int32_t Integer(std::string_view field) {
    std::int32_t v = 0;
    if (ok()) Check(in_.ReadInteger(v), field);
    // Asked again because Check may just have recorded a failure.
    return ok() ? v : 0;
  }
  InputReal Real(std::string_view field) {
    InputReal r;
    std::string_view word;
    if (ok()) Check(in_.ReadReal(r.value, &word), field);
    // A number can be well formed and still count as a bad one, when FitsSingle turns it down.
    if (ok() && !FitsSingle(r.value)) Fail(SolverInputRead::Status::kBadNumber, field);
    if (!ok()) return {};
    // The word is kept as read, since the encoder writes this text and not the value.
    r.text = std::string(word);
    return r;
  }
  std::string Rest() { return ok() ? std::string(in_.ReadRestOfLine()) : std::string(); }
  std::string Line(std::string_view field) {
    std::string_view line;
    if (ok()) Check(in_.ReadLine(line), field);
    return ok() ? std::string(line) : std::string();
  }
  // A count line: the number's low 8 bits, then the comment, which is skipped.
  int Count(std::string_view field) {
    // 257 becomes 1 and -1 becomes 255. A failed read gives 0, so the loop over the list does not
    // run.
    const int count = Integer(field) & 0xFF;
    Rest();
    return ok() ? count : 0;
  }

 private:
  void Check(TextReader::Status status, std::string_view field) {
    if (status == TextReader::Status::kBadNumber) Fail(SolverInputRead::Status::kBadNumber, field);
    else if (status == TextReader::Status::kEndOfFile) Fail(SolverInputRead::Status::kShortFile, field);
  }
  void Fail(SolverInputRead::Status status, std::string_view field) {
    result_.status = status;
    result_.line = in_.line();
    result_.field = field;
  }

  TextReader in_;
  SolverInputRead& result_;
};

}  // namespace

std::string FormulaLine(int i, std::string_view formula) {
  return kFormulaLetter.str() + std::to_string(i) + std::string(formula);
}

// Lists and phases must stay within 255 entries, as the decoder keeps the low 8 bits of a count:
// 300 indicators would read back as 44.
std::string EncodeSolverInputFile(const SolverInputFile& f) {
  Writer w;
  w.Number(f.option).End();
  w.Text(f.title).End();
  w.Text(f.text).End();
  w.Count(f.indicators.size(), kIndicatorsHeader.view());
  // No blank goes before the rest, so a rest that starts with a digit would run into the
  // direction.
  for (const auto& i : f.indicators)
    w.Number(i.code).Blank().Text(i.weight.text).Blank().Number(i.direction).Text(i.rest).End();
  w.Count(f.parameters.size(), kParametersHeader.view());
  for (const auto& p : f.parameters)
    w.Number(p.code).Blank().Text(p.lower.text).Blank().Text(p.upper.text).Text(p.rest).End();
  w.Count(f.phases.size(), kPhasesHeader.view());
  // A phase with the items 4 and 7 gives "2 4 7" and then its rest.
  for (const auto& h : f.phases) {
    w.Number(static_cast<std::int64_t>(h.items.size()));
    for (const std::int32_t item : h.items) w.Blank().Number(item);
    w.Text(h.rest).End();
  }
  w.Count(f.elements.size(), kElementsHeader.view());
  for (const auto& e : f.elements) w.Number(e.code).Blank().Number(e.flag).Text(e.rest).End();
  w.Count(f.formulas.size(), kFormulasHeader.view());
  for (const auto& line : f.formulas) w.Text(line).End();
  return w.Take();
}

SolverInputRead DecodeSolverInputFile(std::string_view bytes, SolverInputFile& f) {
  SolverInputRead result;
  Reader in(bytes, result);
  // Cleared first, so after a failure f holds what was read before it, with no half-read record in
  // its lists.
  f = SolverInputFile{};
  f.option = in.Integer("task flag");
  // Finishes the option's line; otherwise the title would be taken from what is left of it.
  in.Rest();
  f.title = in.Line("task title");
  f.text = in.Line("task text");
  const int indicators = in.Count("indicator count");
  for (int k = 0; k < indicators && in.ok(); ++k) {
    SolverInputFile::Indicator e;
    e.code = in.Integer("indicator id");
    e.weight = in.Real("indicator weight");
    e.direction = in.Integer("indicator direction");
    e.rest = in.Rest();
    if (in.ok()) f.indicators.push_back(std::move(e));
  }
  const int parameters = in.Count("parameter count");
  for (int k = 0; k < parameters && in.ok(); ++k) {
    SolverInputFile::Parameter e;
    e.code = in.Integer("parameter id");
    e.lower = in.Real("parameter minimum");
    e.upper = in.Real("parameter maximum");
    e.rest = in.Rest();
    if (in.ok()) f.parameters.push_back(std::move(e));
  }
  const int phases = in.Count("phase count");
  for (int k = 0; k < phases && in.ok(); ++k) {
    SolverInputFile::Phase e;
    const int items = in.Integer("item count of a phase") & 0xFF;
    for (int t = 0; t < items && in.ok(); ++t) e.items.push_back(in.Integer("indicator number of a phase"));
    e.rest = in.Rest();
    if (in.ok()) f.phases.push_back(std::move(e));
  }
  const int elements = in.Count("element count");
  for (int k = 0; k < elements && in.ok(); ++k) {
    SolverInputFile::Element e;
    e.code = in.Integer("element code");
    e.flag = in.Integer("element flag");
    e.rest = in.Rest();
    if (in.ok()) f.elements.push_back(std::move(e));
  }
  const int formulas = in.Count("formula count");
  for (int k = 0; k < formulas && in.ok(); ++k) {
    // Formulas are kept as whole lines, without being parsed or having their number checked
    // against k.
    std::string line = in.Line("formula");
    if (in.ok()) f.formulas.push_back(std::move(line));
  }
  return result;
}

}  // namespace formats

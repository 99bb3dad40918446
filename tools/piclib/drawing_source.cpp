// Drawing commands read and carried out on a graphics page of an adapter of
// the tool's own; the page's pixels become the picture.
#include "tools/piclib/drawing_source.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "pc/video/ega.h"
#include "pc/video/graph.h"
#include "tools/common/source_text.h"

namespace piclib {

namespace {

// A draw block starts at depth 0, so eight nested uses work and a ninth fails. This also ends a
// macro that uses itself.
constexpr int kMaxDepth = 8;  // macros used within macros

// The words of a line; a quoted text is one word, its quotes kept.
bool SplitWords(std::string_view line, std::vector<std::string>& words) {
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line[i] == '"') {
      // Inside quotes there are no escapes: the text runs to the next quote. The quotes are kept
      // so that IsText can later tell a text from a plain word.
      const auto close = line.find('"', i + 1);
      if (close == std::string_view::npos) return false;
      words.emplace_back(line.substr(i, close - i + 1));
      i = close + 1;
    } else {
      // With no blank left, find_first_of returns npos, the largest value, and min turns it into
      // the end of the line.
      const auto end = std::min(line.size(), line.find_first_of(" \t\r", i));
      words.emplace_back(line.substr(i, end - i));
      i = end;
    }
  }
  return true;
}

// A number, or a sum of numbers like 20+$1-4 once its words are replaced.
bool Number(std::string_view word, int& value) {
  value = 0;
  if (word.empty()) return false;
  std::size_t i = 0;
  while (i < word.size()) {
    int sign = 1;
    if (word[i] == '+' || word[i] == '-') {
      sign = word[i] == '-' ? -1 : 1;
      ++i;
    } else if (i != 0) {
      return false;
    }
    int term = 0;
    const auto [end, ec] = std::from_chars(word.data() + i, word.data() + word.size(), term);
    if (ec != std::errc() || end == word.data() + i || term > 10000) return false;
    i = static_cast<std::size_t>(end - word.data());
    value += sign * term;
  }
  return value >= -10000 && value <= 10000;
}

// The length check keeps a lone quote from counting as both the opening and the closing one.
bool IsText(const std::string& word) { return word.size() >= 2 && word.front() == '"' && word.back() == '"'; }

// The argument layout of each drawing command: x and y are coordinates
// (moved with a macro), n plain numbers, s a quoted text; a trailing '*'
// repeats the pair before it.
struct CommandShape {
  std::string_view name;
  std::string_view args;
};
// Each name here needs its branch in RunOne, which reads as many numbers as the layout promises.
constexpr CommandShape kShapes[] = {
    {"colour", "n"},     {"fill", "n"},      {"thick", "n"},      {"dashed", ""},     {"dotted", ""},
    {"solid", ""},       {"line", "xyxy*"},  {"rect", "xyxy"},    {"bar", "xyxy"},    {"box", "xyxy"},
    {"circle", "xyn"},   {"ellipse", "xynn"}, {"disc", "xynn"},   {"arc", "xynnn"},   {"poly", "xyxyxy*"},
    {"shape", "xyxyxy*"}, {"flood", "xyn"},  {"arrow", "xyxy"},   {"text", "xyns"},   {"ctext", "xyns"},
};

}  // namespace

// The drawing surface in three layers, each built on the one before. The members are destroyed in
// reverse order, so the graph goes first and the state last; keep their order.
struct DrawingReader::Canvas {
  Canvas() : state(std::make_unique<pc::EgaState>()) {
    pc::ResetAdapter(*state);
    ega = std::make_unique<pc::Ega>(*state);
    graph = std::make_unique<pc::Graph>(*ega);
    graph->Init(pc::graph::kDriverVga, pc::graph::kModeHigh);
  }
  std::unique_ptr<pc::EgaState> state;
  std::unique_ptr<pc::Ega> ega;
  std::unique_ptr<pc::Graph> graph;
};

DrawingReader::DrawingReader() = default;
// Defined here because destroying canvas_ needs the complete Canvas, which only this source file
// has.
DrawingReader::~DrawingReader() = default;

bool DrawingReader::Fail(int number, const std::string& what) {
  // The first error is kept and later ones are dropped, so the message points to where the trouble
  // began.
  if (error_.empty()) error_ = "line " + std::to_string(number) + ": " + what;
  return false;
}

// Returns whether the line belonged to a macro or draw block, not whether it was good. Errors go
// to error_, hence the "return Fail(...), true". Only a line outside a block that opens none
// returns false and is left to the caller.
bool DrawingReader::Take(int number, std::string_view line) {
  const auto [word, rest] = tools::SplitWord(line);
  if (block_ == Block::kNone) {
    if (word != "macro" && word != "draw") return false;
    std::vector<std::string> words;
    SplitWords(rest, words);
    block_line_ = number;
    body_.clear();
    if (word == "macro") {
      if (words.size() != 1) return Fail(number, "expected 'macro NAME'"), true;
      block_ = Block::kMacro;
      block_name_ = words[0];
      return true;
    }
    if (words.size() != 4 || !Number(words[1], width_) || !Number(words[2], height_) ||
        !Number(words[3], background_)) {
      return Fail(number, "expected 'draw NAME WIDTH HEIGHT BACKGROUND'"), true;
    }
    if (width_ < 1 || width_ > pc::kScreenWidth || height_ < 1 || height_ > pc::kScreenHeight)
      return Fail(number, "size outside 1..640 x 1..350"), true;
    block_ = Block::kDraw;
    block_name_ = words[0];
    return true;
  }
  // Blank lines and comments are dropped here because RunOne takes the first word of a command
  // without a check.
  if (word.empty() || word.front() == ';') return true;
  if (word == "end") {
    const Block ended = block_;
    // Closed before the body runs, so a failing drawing does not leave the reader inside its
    // block.
    block_ = Block::kNone;
    if (ended == Block::kMacro) {
      // A second macro of the same name replaces the first for the drawings that end after it.
      macros_[block_name_] = body_;
      return true;
    }
    // One canvas, made at the first drawing, serves them all. That is why the background, colour,
    // fill, line and text settings are all set again below: the last drawing's would otherwise
    // carry over.
    if (!canvas_) canvas_ = std::make_unique<Canvas>();
    pc::Graph& g = *canvas_->graph;
    g.SetViewPort(0, 0, width_ - 1, height_ - 1, true);
    g.SetFillStyle(pc::graph::kSolidFill, background_);
    g.Bar(0, 0, width_ - 1, height_ - 1);
    g.SetColour(0);
    g.SetFillStyle(pc::graph::kSolidFill, 15);
    g.SetLineStyle(pc::graph::kSolidLine, 0xFFFF, pc::graph::kNormalWidth);
    g.SetTextStyle(pc::graph::kDefaultFont, pc::graph::kHorizontalDir, 1);
    g.SetTextJustify(pc::graph::kLeftText, pc::graph::kTopText);
    // Nothing is stored for a failed drawing; the line still counts as taken and the error waits
    // in error_.
    if (!Run(body_, 0, 0, 0)) return true;
    Drawing d{block_name_, {}};
    d.pixels.width = width_;
    d.pixels.height = height_;
    // Row by row from the top left, so the pixel at x, y is element y * width + x.
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        d.pixels.colours.push_back(static_cast<std::uint8_t>(canvas_->ega->PixelAt(0, x, y)));
    drawings_.push_back(std::move(d));
    return true;
  }
  Command c{number, {}};
  if (!SplitWords(line, c.words)) return Fail(number, "a text without its closing '\"'"), true;
  // Commands are only collected here and run at the block's "end"; each keeps its line number for
  // messages at that time.
  body_.push_back(std::move(c));
  return true;
}

bool DrawingReader::TakeMacros(const std::string& file, std::string_view text) {
  bool ok = true;
  tools::ForEachSourceLine(text, [&](int number, std::string_view line) {
    // The callback gives no sign to stop, so after the first error the remaining lines are passed
    // over.
    if (!ok) return;
    const std::string_view word = tools::SplitWord(line).first;
    const bool taken = Take(number, line);
    // Three ways to fail: an error already noted by Take, a draw block, or a line outside any
    // macro that is neither blank nor a comment. In the first case Fail below keeps the more exact
    // message.
    if (!error_.empty() || block_ == Block::kDraw || (!taken && !word.empty() && word.front() != ';')) {
      Fail(number, "only macros belong in a macro file");
      ok = false;
    }
  });
  if (ok && block_ != Block::kNone) ok = Fail(block_line_, "'" + block_name_ + "' has no 'end'");
  if (!ok) {
    error_ = file + " " + error_;
    // An unfinished macro is dropped, so lines read after the macro file do not end up in its
    // body.
    block_ = Block::kNone;
  }
  return ok;
}

// To be called after the last line: only then is a block still open known to lack its "end".
bool DrawingReader::Finish() {
  if (block_ != Block::kNone) return Fail(block_line_, "'" + block_name_ + "' has no 'end'");
  return error_.empty();
}

bool DrawingReader::Run(const std::vector<Command>& commands, int dx, int dy, int depth) {
  for (const Command& c : commands)
    if (!RunOne(c, dx, dy, depth)) return false;
  return true;
}

bool DrawingReader::RunOne(const Command& c, int dx, int dy, int depth) {
  const std::string& name = c.words[0];
  if (name == "use") {
    int x = 0, y = 0;
    if (c.words.size() < 4 || !Number(c.words[2], x) || !Number(c.words[3], y))
      return Fail(c.line, "expected 'use NAME X Y WORD...'");
    const auto macro = macros_.find(c.words[1]);
    if (macro == macros_.end()) return Fail(c.line, "no macro '" + c.words[1] + "' before this line");
    if (depth >= kMaxDepth) return Fail(c.line, "macros used " + std::to_string(kMaxDepth) + " deep");
    const std::vector<std::string> given(c.words.begin() + 4, c.words.end());
    // A copy, because the '$' words are replaced in place and the stored macro must stay as
    // written for its next use.
    std::vector<Command> body = macro->second;
    for (Command& b : body)
      for (std::string& w : b.words)
        for (std::size_t at = w.find('$'); at != std::string::npos; at = w.find('$', at)) {
          // $1 to $9 become 0 to 8. A '$' at the end of a word gives 9, and $0 wraps round to a
          // huge value, so one comparison refuses both, along with any other character.
          const std::size_t k = at + 1 < w.size() ? static_cast<std::size_t>(w[at + 1] - '1') : 9;
          if (k >= 9 || k >= given.size())
            return Fail(c.line, "'" + c.words[1] + "' (line " + std::to_string(b.line) + ") needs more words");
          w.replace(at, 2, given[k]);
          // Continues behind the inserted word, so a '$' inside it is not replaced again.
          at += given[k].size();
        }
    // Offsets add up: a macro placed at 100 50 that uses another at 10 5 draws that one from 110
    // 55.
    return Run(body, dx + x, dy + y, depth + 1);
  }
  const CommandShape* shape = nullptr;
  for (const CommandShape& s : kShapes)
    if (s.name == name) shape = &s;
  if (shape == nullptr) return Fail(c.line, "unknown command '" + name + "'");

  // The arguments by the shape: coordinates moved, the text apart.
  std::vector<int> numbers;
  std::string text;
  const std::string_view args = shape->args;
  const bool repeats = !args.empty() && args.back() == '*';
  // The '*' is not an argument itself: "xyxy*" has four fixed ones, and more may follow only in
  // pairs.
  const std::size_t fixed = args.size() - (repeats ? 1 : 0);
  const std::size_t given = c.words.size() - 1;
  if (given < fixed || (!repeats && given != fixed) || (repeats && (given - fixed) % 2 != 0))
    return Fail(c.line, "wrong number of words for '" + name + "'");
  for (std::size_t i = 0; i < given; ++i) {
    // Words past the fixed ones take the last two kinds in turn. For "xyxy*" word 4 uses args[2],
    // an x, and word 5 uses args[3], a y.
    const char kind = i < fixed ? args[i] : args[fixed - 2 + (i - fixed) % 2];
    const std::string& w = c.words[i + 1];
    if (kind == 's') {
      if (!IsText(w)) return Fail(c.line, "expected a quoted text, not " + w);
      text = w.substr(1, w.size() - 2);
      for (const char ch : text)
        if (ch < ' ' || ch > '~') return Fail(c.line, "only plain ASCII in a picture's text");
      continue;
    }
    int v = 0;
    if (!Number(w, v)) return Fail(c.line, "'" + w + "' is no number");
    // Only coordinates move with the macro; radii, angles, colours and sizes stay as given.
    numbers.push_back(v + (kind == 'x' ? dx : kind == 'y' ? dy : 0));
  }

  pc::Graph& g = *canvas_->graph;
  const auto& n = numbers;
  std::vector<pc::graph::Point> points;
  for (std::size_t i = 0; i + 1 < n.size(); i += 2) points.push_back({n[i], n[i + 1]});
  // Changes the style and keeps the thickness, as "thick" does the other way round, so the two can
  // be given in either order.
  const auto line_style = [&](int style) {
    g.SetLineStyle(style, 0xFFFF, g.LineSettings().thickness);
  };
  if (name == "colour") {
    g.SetColour(n[0]);
  } else if (name == "fill") {
    g.SetFillStyle(pc::graph::kSolidFill, n[0]);
  } else if (name == "thick") {
    if (n[0] != 1 && n[0] != 3) return Fail(c.line, "a line is 1 or 3 thick");
    g.SetLineStyle(g.LineSettings().style, 0xFFFF, n[0]);
  } else if (name == "dashed") {
    line_style(pc::graph::kDashedLine);
  } else if (name == "dotted") {
    line_style(pc::graph::kDottedLine);
  } else if (name == "solid") {
    line_style(pc::graph::kSolidLine);
  } else if (name == "line") {
    // Each point is joined to the one before it, so six numbers draw two connected segments.
    for (std::size_t i = 1; i < points.size(); ++i) g.Line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
  } else if (name == "rect") {
    g.Rectangle(n[0], n[1], n[2], n[3]);
  } else if (name == "bar" || name == "box") {
    // Sorted so that any two opposite corners describe the same bar.
    g.Bar(std::min(n[0], n[2]), std::min(n[1], n[3]), std::max(n[0], n[2]), std::max(n[1], n[3]));
    if (name == "box") g.Rectangle(n[0], n[1], n[2], n[3]);
  } else if (name == "circle") {
    g.Circle(n[0], n[1], n[2]);
  } else if (name == "ellipse") {
    g.Ellipse(n[0], n[1], 0, 360, n[2], n[3]);
  } else if (name == "disc") {
    g.FillEllipse(n[0], n[1], n[2], n[3]);
  } else if (name == "arc") {
    // The single radius is passed for both axes, which is why n[4] appears twice.
    g.Ellipse(n[0], n[1], n[2], n[3], n[4], n[4]);
  } else if (name == "poly") {
    // The first point is repeated to bring the outline back to its start.
    points.push_back(points.front());
    g.DrawPoly(points);
  } else if (name == "shape") {
    g.FillPoly(points);
  } else if (name == "flood") {
    g.FloodFill(n[0], n[1], n[2]);
  } else if (name == "arrow") {
    g.Line(n[0], n[1], n[2], n[3]);
    const double ax = n[2] - n[0], ay = n[3] - n[1], length = std::hypot(ax, ay);
    // An arrow between equal points has no direction, and dividing by its length would be a
    // division by zero, so it gets no head.
    if (length > 0) {
      const double ux = ax / length, uy = ay / length, head = 9, half = 4.5;
      // A point the given distance behind the tip and to one side of the shaft. For an arrow from
      // 0 0 to 100 0 the head is 100 0, 91 5 and 91 -5, since lround takes 4.5 away from zero.
      const auto at = [&](double back, double side) {
        return pc::graph::Point{static_cast<int>(std::lround(n[2] - ux * back - uy * side)),
                                static_cast<int>(std::lround(n[3] - uy * back + ux * side))};
      };
      const pc::graph::Point head_points[] = {{n[2], n[3]}, at(head, half), at(head, -half)};
      // The head is solid, in the current drawing colour and with a plain outline even on a dashed
      // shaft. The settings are saved first and put back so that later commands find them
      // unchanged.
      const pc::graph::FillSettings fill = g.FillSettings();
      const pc::graph::LineSettings line = g.LineSettings();
      g.SetFillStyle(pc::graph::kSolidFill, g.Colour());
      g.SetLineStyle(pc::graph::kSolidLine, 0xFFFF, pc::graph::kNormalWidth);
      g.FillPoly(head_points);
      g.SetFillStyle(fill.pattern, fill.colour);
      g.SetLineStyle(line.style, line.pattern, line.thickness);
    }
  } else {  // text, ctext
    // Every other name in kShapes has its branch above, so only the two text commands arrive here.
    // A new table entry without a branch would be drawn as text.
    if (n[2] < 1 || n[2] > 10) return Fail(c.line, "a text size is 1..10");
    g.SetTextStyle(pc::graph::kDefaultFont, pc::graph::kHorizontalDir, n[2]);
    g.SetTextJustify(name == "ctext" ? pc::graph::kCenterText : pc::graph::kLeftText, pc::graph::kTopText);
    g.OutTextXY(n[0], n[1], text);
  }
  return true;
}

}  // namespace piclib

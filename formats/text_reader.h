// Reads a text file the way the DOS runtime's Read and ReadLn read one: a
// number is the next blank-separated word (line ends are skipped before it),
// a text is the rest of the current line, at most 255 characters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace formats {

class TextReader {
 public:
  enum class Status { kOk, kBadNumber, kEndOfFile };

  static constexpr std::size_t kMaxLine = 255;

  // The text ends at its first Ctrl-Z, as text files of the runtime do.
  explicit TextReader(std::string_view bytes);

  // Integer notation: an optional sign, then decimal digits or '$' and hex
  // digits, within 32 bits. Callers keep the low bits their field holds.
  Status ReadInteger(std::int32_t& value);
  // Integer or real notation: sign, digits, fraction, exponent. The word
  // read goes to *word when one is given.
  Status ReadReal(double& value, std::string_view* word = nullptr);
  // Everything from the position to the line end, cut to 255 characters;
  // the rest of the line and the line end are consumed. Empty at the end.
  std::string_view ReadRestOfLine();
  // A whole line as ReadRestOfLine; kEndOfFile when no line is left.
  Status ReadLine(std::string_view& line);

  bool AtEnd() const { return pos_ >= text_.size(); }
  // The 1-based number of the line the position is in.
  int line() const { return line_; }

 private:
  // Skips blanks, control characters and line ends, then takes the word up
  // to the next of them; false at the end of the text.
  bool NextWord(std::string_view& word);
  void SkipLineEnd();

  std::string_view text_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace formats

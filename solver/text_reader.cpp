// Runtime-style reading of numbers and lines from a text file.
#include "solver/text_reader.h"

#include <charconv>
#include <limits>

namespace solver {
namespace {

// Reads separator-delimited numbers and whole lines from text in memory, moving a single position
// forward. The number readers take a word from NextWord, check its notation and convert it; the
// line readers take everything up to the next line end. All share the position and the line count,
// so the calls must follow the order of the file. Results that are views point into the caller's
// bytes, which must outlive them.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The cast keeps bytes from 0x80 up, negative where char is signed, from counting as separators.
bool IsSeparator(char c) { return static_cast<unsigned char>(c) <= 0x20; }

std::size_t CountDigits(std::string_view s, std::size_t from) {
  std::size_t n = 0;
  while (from + n < s.size() && IsDigit(s[from + n])) ++n;
  return n;
}

}  // namespace

TextReader::TextReader(std::string_view bytes) : text_(bytes) {
  // The text ends at the first 0x1A byte; nothing from there on is read.
  const std::size_t eof = text_.find('\x1A');
  if (eof != std::string_view::npos) text_ = text_.substr(0, eof);
}

bool TextReader::NextWord(std::string_view& word) {
  while (pos_ < text_.size() && IsSeparator(text_[pos_])) {
    if (text_[pos_] == '\r' || text_[pos_] == '\n') SkipLineEnd();
    else ++pos_;
  }
  if (pos_ >= text_.size()) return false;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !IsSeparator(text_[pos_])) ++pos_;
  word = text_.substr(start, pos_ - start);
  return true;
}

void TextReader::SkipLineEnd() {
  // CR is tested first so that CR LF counts as one line end, not two.
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++line_;
}

TextReader::Status TextReader::ReadInteger(std::int32_t& value) {
  std::string_view word;
  if (!NextWord(word)) return Status::kEndOfFile;
  bool negative = false;
  if (word.front() == '+' || word.front() == '-') {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  int base = 10;
  // The sign stands before the $, so -$1F gives -31.
  if (!word.empty() && word.front() == '$') {
    base = 16;
    word.remove_prefix(1);
  }
  if (word.empty()) return Status::kBadNumber;
  std::uint64_t magnitude = 0;
  // The unsigned target makes from_chars reject a second sign, as in +-5; the end test rejects
  // trailing characters, as in 12x.
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), magnitude, base);
  if (ec != std::errc() || end != word.data() + word.size()) return Status::kBadNumber;
  // The negative side reaches one further: -2147483648 is accepted, 2147483648 is not.
  const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
  if (magnitude > limit) return Status::kBadNumber;
  value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                   : static_cast<std::int32_t>(magnitude);
  return Status::kOk;
}

TextReader::Status TextReader::ReadReal(double& value) {
  std::string_view word;
  if (!NextWord(word)) return Status::kEndOfFile;
  bool negative = false;
  if (word.front() == '+' || word.front() == '-') {
    negative = word.front() == '-';
    word.remove_prefix(1);
  }
  // Check the notation here: the converter below would also take words
  // such as "inf" and "nan", which are no numbers of the file.
  std::size_t i = CountDigits(word, 0);
  // Digits on one side of the point are enough: 5. and .5 pass, a lone point does not.
  std::size_t mantissa_digits = i;
  if (i < word.size() && word[i] == '.') {
    const std::size_t fraction = CountDigits(word, i + 1);
    mantissa_digits += fraction;
    i += 1 + fraction;
  }
  if (mantissa_digits == 0) return Status::kBadNumber;
  bool negative_exponent = false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    std::size_t j = i + 1;
    if (j < word.size() && (word[j] == '+' || word[j] == '-')) {
      negative_exponent = word[j] == '-';
      ++j;
    }
    const std::size_t exponent_digits = CountDigits(word, j);
    if (exponent_digits == 0) return Status::kBadNumber;
    i = j + exponent_digits;
  }
  if (i != word.size()) return Status::kBadNumber;

  double v = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec == std::errc::result_out_of_range && negative_exponent) v = 0;  // too small: zero
  else if (ec != std::errc() || end != word.data() + word.size()) return Status::kBadNumber;
  value = negative ? -v : v;
  return Status::kOk;
}

std::string_view TextReader::ReadRestOfLine() {
  // Right after a number this starts at the character behind it, so leading blanks are kept.
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  std::string_view rest = text_.substr(start, pos_ - start);
  // Only the result is cut; the position has already passed the whole line.
  if (rest.size() > kMaxLine) rest = rest.substr(0, kMaxLine);
  if (pos_ < text_.size()) SkipLineEnd();
  return rest;
}

TextReader::Status TextReader::ReadLine(std::string_view& line) {
  if (AtEnd()) return Status::kEndOfFile;
  line = ReadRestOfLine();
  return Status::kOk;
}

}  // namespace solver

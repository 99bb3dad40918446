// Runtime-style reading of numbers and lines from a text file.
#include "formats/text_reader.h"

#include "formats/number_text.h"

namespace formats {

// The reader keeps a view, as are the words and lines it hands out, so the bytes must outlive them
// all.
TextReader::TextReader(std::string_view bytes) : text_(bytes) {
  const std::size_t eof = text_.find('\x1A');
  if (eof != std::string_view::npos) text_ = text_.substr(0, eof);
}

// The separator after the word is not consumed: after two numbers of "12 5 name", ReadRestOfLine
// gives " name".
bool TextReader::NextWord(std::string_view& word) {
  while (pos_ < text_.size() && formats::IsNumberSeparator(text_[pos_])) {
    if (text_[pos_] == '\r' || text_[pos_] == '\n') SkipLineEnd();
    else ++pos_;
  }
  if (pos_ >= text_.size()) return false;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && !formats::IsNumberSeparator(text_[pos_])) ++pos_;
  word = text_.substr(start, pos_ - start);
  return true;
}

// CR LF, a lone CR and a lone LF each count as one line. Call it only at a line end, as the count
// rises regardless.
void TextReader::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
  if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  ++line_;
}

TextReader::Status TextReader::ReadInteger(std::int32_t& value) {
  std::string_view word;
  if (!NextWord(word)) return Status::kEndOfFile;
  return formats::ParseIntegerWord(word, value) ? Status::kOk : Status::kBadNumber;
}

TextReader::Status TextReader::ReadReal(double& value, std::string_view* read) {
  std::string_view word;
  if (!NextWord(word)) return Status::kEndOfFile;
  // Set before parsing, so the caller has the word even with kBadNumber.
  if (read != nullptr) *read = word;
  return formats::ParseRealWord(word, value) ? Status::kOk : Status::kBadNumber;
}

std::string_view TextReader::ReadRestOfLine() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
  std::string_view rest = text_.substr(start, pos_ - start);
  // Only the result is cut; the position is already past the whole line, so the excess of a
  // 300-character line is dropped.
  if (rest.size() > kMaxLine) rest = rest.substr(0, kMaxLine);
  if (pos_ < text_.size()) SkipLineEnd();
  return rest;
}

TextReader::Status TextReader::ReadLine(std::string_view& line) {
  if (AtEnd()) return Status::kEndOfFile;
  line = ReadRestOfLine();
  return Status::kOk;
}

}  // namespace formats

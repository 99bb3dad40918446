// DOS names and paths as text.
#include "pc/dos/dos_name.h"

#include <algorithm>

namespace pc::dos {
namespace {

// Turns DOS names and paths into a normal form and compares them as text, without looking at a
// disk. ParsePath splits a path and hands each component to ParseName, which checks it against
// this list of refused characters, cuts it to 8.3 and upper-cases it in code page 866. Mask
// matching works on the padded 11-byte form from Fcb, while ApplyPattern works on the unpadded
// parts. The functions share no state; results leave through return values and out parameters.
constexpr std::string_view kRefused = "\"+,/:;<=>[\\]|";

bool IsNameByte(std::uint8_t c, bool allow_wildcards) {
  if (c < 0x20 || c == ' ' || c == '.') return false;
  if (c == '*' || c == '?') return allow_wildcards;
  return kRefused.find(static_cast<char>(c)) == std::string_view::npos;
}

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// One part (name or extension) of a pattern in its padded form.
void ExpandPart(std::string_view part, std::size_t width, char* out) {
  std::size_t i = 0;
  for (; i < part.size() && i < width; ++i) {
    if (part[i] == '*') break;
    out[i] = part[i];
  }
  const char fill = (i < part.size() && part[i] == '*') ? '?' : ' ';
  for (; i < width; ++i) out[i] = fill;
}

// A '*' copies the source from the star's own index and ends the loop: "X*" over "ABC" gives
// "XBC". A '?' past the end of the source adds nothing, so the result can be shorter than the
// pattern.
std::string ApplyPart(std::string_view pattern, std::string_view source) {
  std::string out;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '*') {
      if (i < source.size()) out.append(source.substr(i));
      break;
    }
    if (pattern[i] == '?') {
      if (i < source.size()) out.push_back(source[i]);
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

}  // namespace

std::uint8_t UpperCp866(std::uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 32);
  if (c >= 0xA0 && c <= 0xAF) return static_cast<std::uint8_t>(c - 0x20);  // а..п
  // The lower-case Cyrillic letters lie in two separate runs, so this one needs its own offset:
  // 0xE1 becomes 0x91.
  if (c >= 0xE0 && c <= 0xEF) return static_cast<std::uint8_t>(c - 0x50);  // р..я
  if (c >= 0xF1 && c <= 0xF7 && (c & 1)) return static_cast<std::uint8_t>(c - 1);  // ё є ї ў
  return c;
}

std::uint8_t LowerCp866(std::uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<std::uint8_t>(c + 32);
  if (c >= 0x80 && c <= 0x8F) return static_cast<std::uint8_t>(c + 0x20);
  if (c >= 0x90 && c <= 0x9F) return static_cast<std::uint8_t>(c + 0x50);
  if (c >= 0xF0 && c <= 0xF6 && !(c & 1)) return static_cast<std::uint8_t>(c + 1);
  return c;
}

std::string UpperCp866(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(UpperCp866(static_cast<std::uint8_t>(c)));
  return out;
}

std::string DosName::Text() const { return ext.empty() ? name : name + "." + ext; }

std::array<char, 11> DosName::Fcb() const {
  std::array<char, 11> out{};
  ExpandPart(name, 8, out.data());
  ExpandPart(ext, 3, out.data() + 8);
  return out;
}

bool DosName::HasWildcards() const {
  return Text().find_first_of("*?") != std::string::npos;
}

bool ParseName(std::string_view text, bool allow_wildcards, DosName& out) {
  text = TrimRight(text);
  // Must come before the split at the dot, which would leave an empty name and refuse both.
  if (text == "." || text == "..") {
    out = {std::string(text), ""};
    return true;
  }
  const auto dot = text.find('.');
  std::string_view name = TrimRight(text.substr(0, dot));
  std::string_view ext = dot == std::string_view::npos ? std::string_view{} : text.substr(dot + 1);
  if (name.empty()) return false;
  for (char c : name)
    if (!IsNameByte(static_cast<std::uint8_t>(c), allow_wildcards)) return false;
  // A second dot is refused here: ext holds everything after the first one, and IsNameByte accepts
  // no dot.
  for (char c : ext)
    if (!IsNameByte(static_cast<std::uint8_t>(c), allow_wildcards)) return false;
  // The cut follows the checks, so a refused character beyond the eighth still fails the name. On
  // failure out stays untouched.
  out.name = UpperCp866(name.substr(0, 8));
  out.ext = UpperCp866(ext.substr(0, 3));
  return true;
}

bool MatchesMask(const DosName& mask, const DosName& name) {
  const auto m = mask.Fcb();
  const auto n = name.Fcb();
  for (std::size_t i = 0; i < m.size(); ++i)
    if (m[i] != '?' && m[i] != n[i]) return false;
  return true;
}

DosName ApplyPattern(const DosName& pattern, const DosName& source) {
  return {ApplyPart(pattern.name, source.name).substr(0, 8), ApplyPart(pattern.ext, source.ext).substr(0, 3)};
}

std::string DosPath::Text() const {
  std::string out = "C:";
  // The root keeps its backslash; a bare "C:" would be read by ParsePath as the current directory.
  if (parts.empty()) return out + "\\";
  for (const auto& p : parts) out += "\\" + p;
  return out;
}

Error ParsePath(std::string_view path, const std::vector<std::string>& current, bool allow_wildcards,
                DosPath& out) {
  path = TrimRight(path);
  out = DosPath{};
  if (path.size() >= 2 && path[1] == ':') {
    if (UpperCp866(static_cast<std::uint8_t>(path[0])) != kDriveLetter) return kInvalidDrive;
    path.remove_prefix(2);
  }
  // "C:X" has no separator after the drive, so it too starts from the current directory.
  if (path.empty() || !IsSeparator(path.front())) out.parts = current;

  // Split into components; empty ones (doubled separators) are passed over.
  std::vector<std::string_view> components;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = start;
    while (end < path.size() && !IsSeparator(path[end])) ++end;
    if (end > start) components.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool last = i + 1 == components.size();
    DosName name;
    if (!ParseName(components[i], allow_wildcards && last, name)) return last ? kFileNotFound : kPathNotFound;
    if (name.name == ".") continue;
    if (name.name == "..") {
      if (out.parts.empty()) return kPathNotFound;
      // With SYSTEM\RES current, "..\DATA" drops RES here and then adds DATA, giving SYSTEM\DATA.
      out.parts.pop_back();
      continue;
    }
    out.parts.push_back(name.Text());
    if (last) out.wildcard_leaf = name.HasWildcards();
  }
  return kOk;
}

}  // namespace pc::dos

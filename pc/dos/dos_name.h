// DOS names and paths as text: the 8.3 form of a name, upper-casing in code
// page 866, wildcard masks with DOS matching rules, the wildcard targets of
// COPY and REN, and the normalisation of a path against the current directory.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pc::dos {

// DOS error codes.
using Error = int;
inline constexpr Error kOk = 0;
inline constexpr Error kInvalidFunction = 1;
inline constexpr Error kFileNotFound = 2;
inline constexpr Error kPathNotFound = 3;
inline constexpr Error kTooManyOpenFiles = 4;
inline constexpr Error kAccessDenied = 5;
inline constexpr Error kInvalidHandle = 6;
inline constexpr Error kNotEnoughMemory = 8;
inline constexpr Error kInvalidAccess = 12;
inline constexpr Error kInvalidDrive = 15;
inline constexpr Error kNotSameDevice = 17;
inline constexpr Error kNoMoreFiles = 18;
inline constexpr Error kWriteFault = 29;
inline constexpr Error kReadFault = 30;

inline constexpr char kDriveLetter = 'C';

std::uint8_t UpperCp866(std::uint8_t c);
std::string UpperCp866(std::string_view text);
std::uint8_t LowerCp866(std::uint8_t c);

// One path component in DOS form: at most 8 name and 3 extension bytes,
// upper case. "." and ".." are kept as names of their own.
struct DosName {
  std::string name;
  std::string ext;
  // "NAME.EXT", or "NAME" without extension.
  std::string Text() const;
  // The 11-byte blank-padded form that DOS compares.
  std::array<char, 11> Fcb() const;
  bool HasWildcards() const;
  friend bool operator==(const DosName&, const DosName&) = default;
};

// Parses one component: trailing blanks are ignored, the name is cut to 8
// and the extension to 3 characters, letters are upper-cased. False for an
// empty name, a second '.', a blank inside, or a character DOS refuses
// ('*' and '?' only count as valid with allow_wildcards).
bool ParseName(std::string_view text, bool allow_wildcards, DosName& out);

// Whether a name matches a mask: the mask in 11-byte form with '*' filling
// the rest of its part with '?', and '?' matching any byte, blanks included.
// So "*" matches names without extension only, and "*.*" matches everything,
// "." and ".." too.
bool MatchesMask(const DosName& mask, const DosName& name);

// The target name for a source under a wildcard target ("*.QTX", "?1.*"):
// '*' takes the rest of the source's part, '?' the source's byte at its place.
DosName ApplyPattern(const DosName& pattern, const DosName& source);

// A path relative to the drive root, in DOS form: the directories and, for
// a path that does not end with a separator, its last component.
struct DosPath {
  std::vector<std::string> parts;  // each part is DosName::Text()
  bool wildcard_leaf = false;      // the last part holds '*' or '?'
  std::string Text() const;        // "C:\SYSTEM\RES"
};

// Normalises a path ("C:\SYSTEM\..\DATA", "res\*.qtx", "..", "/task/x.id")
// against the current directory. Only the last component may hold wildcards,
// and only with allow_wildcards. Errors: 15 for another drive, 3 for a path
// that leaves the root or holds a bad component (2 when only the last one
// is bad).
Error ParsePath(std::string_view path, const std::vector<std::string>& current, bool allow_wildcards,
                DosPath& out);

}  // namespace pc::dos

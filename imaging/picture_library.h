// Picture libraries (`PictureLibrary`): one file holding named members,
// mostly PCX pictures, though any file can be a member (solution archives
// keep work files in the same container). Little-endian:
//
//   offset 0     8   signature "PICLIB" 0x1A 0x00
//          8   U16   member count N (at most kMaxMembers)
//         10   U16   0
//         12   U32   size of the whole library in bytes
//         16   24·N  directory, entry i:
//                      0  13  member name: DOS 8.3, upper case, NUL-padded
//                     13   3  zeros
//                     16 U32  offset of the member's bytes from the start
//                     20 U32  length of the member
//   16 + 24·N        the members' bytes, in directory order, each right
//                    after the one before; the last ends the file.
//
// A library whose signature, count, names, offsets or lengths break these
// rules is damaged and refused whole.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/picture_kit.h"

namespace imaging {

inline constexpr std::size_t kLibraryHeaderSize = 16;
inline constexpr std::size_t kLibraryEntrySize = 24;
inline constexpr std::size_t kMaxMembers = 2000;
inline constexpr std::size_t kMemberNameSize = 13;

struct LibraryMember {
  std::string name;  // "P_312.PCC"
  std::uint32_t offset = 0;
  std::uint32_t length = 0;
};

enum class LibraryCheck { kOk, kNotLibrary, kDamaged };

// The member count of a library's first 16 bytes (its file's size given);
// kNotLibrary without the signature, kDamaged when the header does not fit
// the file.
LibraryCheck DecodeLibraryHeader(std::span<const std::uint8_t> header, std::uint32_t file_size, std::size_t& count);
// The directory from the bytes after the header (at least 24 per member).
LibraryCheck DecodeLibraryDirectory(std::span<const std::uint8_t> directory, std::size_t count,
                                    std::uint32_t file_size, std::vector<LibraryMember>& members);
// Header and directory of a whole library in memory.
LibraryCheck DecodeLibrary(std::span<const std::uint8_t> file, std::vector<LibraryMember>& members);

struct NamedBytes {
  std::string name;  // a DOS 8.3 name; stored upper case
  std::vector<std::uint8_t> bytes;
};
// A library of the members in the order given; false when a name is no
// 8.3 name, two are the same, or there are too many.
bool EncodeLibrary(const std::vector<NamedBytes>& members, std::vector<std::uint8_t>& out);

// The name a member is kept under: the 8.3 form of a DOS name, upper case;
// empty when it is none (wildcards, a path, a bad character).
std::string MemberName(std::string_view name);
// The member of that name (case does not matter); nullptr when none is.
const LibraryMember* FindMember(const std::vector<LibraryMember>& members, std::string_view name);

// Kit operations on library files of the DOS drive. Each reads the header
// and the directory, checks them, then what it needs of the member:
// -3 for a library that cannot be read, -200 for a damaged one, -199 for a
// member it does not hold, -12 for a member that is no picture.
KitResult ReadLibraryDirectory(std::string_view library, std::vector<LibraryMember>& members);
KitResult FindLibraryMember(std::string_view library, std::string_view member, LibraryMember& out);
KitResult ReadLibraryMember(std::string_view library, std::string_view member, std::vector<std::uint8_t>& bytes);
KitResult ReadLibraryPcxHeader(std::string_view library, std::string_view member, PcxHeader& header);
// The size of the member's picture in pixels.
KitResult MeasureLibraryMember(std::string_view library, std::string_view member, int& width, int& height);
// Shows the member's picture at (x, y) of page 0 or 1, as DisplayPcx does.
KitResult DisplayLibraryMember(pc::Ega& ega, std::string_view library, std::string_view member, int x, int y,
                               int page = 0);

}  // namespace imaging

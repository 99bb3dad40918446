/*
 * Checks a picture library, a container that packs named members behind a signature, a directory
 * and a total size. The codec tests work on byte vectors alone: they encode members, compare or
 * patch the bytes and decode them again. The kit tests store encoded libraries through the
 * fixture's files and reach the members by library path and member name, up to drawing a PCX
 * member on a page. Both groups build their input with the same helpers, so a change in the
 * encoder shows first in the byte-for-byte test.
 */
#include "imaging/picture_library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/imaging/kit_fixture.h"

namespace {

using imaging::LibraryCheck;
using imaging::NamedBytes;

// Copies the characters without a terminating zero, so the length of a member equals the length of
// the text.
std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// The expectation does not stop the test: when encoding fails, the caller still gets whatever is
// in the vector, and its later checks fail as well.
std::vector<std::uint8_t> Library(const std::vector<NamedBytes>& members) {
  std::vector<std::uint8_t> out;
  EXPECT_TRUE(imaging::EncodeLibrary(members, out));
  return out;
}

// Overwrites four bytes at a position, low byte first, as the format stores its numbers: 1000
// becomes E8 03 00 00. There is no range check, so the position plus 4 must lie within the vector.
void SetU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// Pins the format itself. A round trip alone would still pass if the encoder and the decoder
// changed in the same way.
TEST(PictureLibraryCodec, TheLayoutByteForByte) {
  const auto lib = Library({{"b2.tmp", Bytes("xyz")}, {"P_1.PCC", Bytes("ab")}});
  // A directory entry takes 24 bytes: 16 for the zero-padded name, 4 for the offset and 4 for the
  // length. Offsets count from the start of the file, so the first member stands at 16 + 2 * 24 =
  // 64 and the second at 64 + 3 = 67. The name given as b2.tmp is stored in capitals.
  const std::vector<std::uint8_t> expected = {
      'P', 'I', 'C', 'L', 'I', 'B', 0x1A, 0, 2, 0, 0, 0, 69, 0, 0, 0,  // header, size 16 + 48 + 5
      'B', '2', '.', 'T', 'M', 'P', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 3, 0, 0, 0,
      'P', '_', '1', '.', 'P', 'C', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 67, 0, 0, 0, 2, 0, 0, 0,
      'x', 'y', 'z', 'a', 'b'};
  EXPECT_EQ(lib, expected);
  std::vector<imaging::LibraryMember> members;
  ASSERT_EQ(imaging::DecodeLibrary(lib, members), LibraryCheck::kOk);
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[1].name, "P_1.PCC");
  EXPECT_EQ(members[1].offset, 67u);
  // The result is compared by address: the lookup ignores case and points into the caller's
  // vector, so it is valid as long as that vector is unchanged.
  EXPECT_EQ(imaging::FindMember(members, "p_1.pcc"), &members[1]);
  EXPECT_EQ(imaging::FindMember(members, "P_2.PCC"), nullptr);
  // A pattern is taken literally, not as a wildcard that would match P_1.PCC.
  EXPECT_EQ(imaging::FindMember(members, "*.PCC"), nullptr);
}

TEST(PictureLibraryCodec, NamesThatCannotBeMembers) {
  std::vector<std::uint8_t> out;
  // The names break the 8.3 form in different ways: empty, eleven characters before the dot, four
  // after it, wildcards, a path, dots alone and a space.
  for (const char* name : {"", "TOOLONGNAME.PCX", "A.PCXX", "*.PCX", "A?.PCX", "DIR\\A.PCX", "..", "A B.PCX"})
    EXPECT_FALSE(imaging::EncodeLibrary({{name, Bytes("x")}}, out)) << name;
  EXPECT_FALSE(imaging::EncodeLibrary({{"a.pcx", Bytes("x")}, {"A.PCX", Bytes("y")}}, out));  // twice the same
  // Eight characters, a dot and three more are the longest form accepted here, brackets included.
  // A member may have no bytes.
  EXPECT_TRUE(imaging::EncodeLibrary({{"B2(DSKR).TMP", Bytes("x")}, {"1.DES", {}}}, out));
  // The vector still holds the library from the line before. That the decoder then finds no
  // members shows that encoding replaces the old content instead of adding to it.
  EXPECT_TRUE(imaging::EncodeLibrary({}, out));
  std::vector<imaging::LibraryMember> members;
  EXPECT_EQ(imaging::DecodeLibrary(out, members), LibraryCheck::kOk);
  EXPECT_TRUE(members.empty());
}

// Every way a library can be damaged is refused whole.
TEST(PictureLibraryCodec, DamagedLibrariesAreRefused) {
  // The patches below count on this layout: entries at 16 and 40, data at 64 to 67 and 68 to 69,
  // 70 bytes in total.
  const auto good = Library({{"A.PCX", Bytes("aaaa")}, {"B.PCX", Bytes("bb")}});
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*damage)(std::vector<std::uint8_t>&);
    LibraryCheck expected;
  } const cases[] = {
      {"signature", [](std::vector<std::uint8_t>& b) { b[0] = 'Q'; }, LibraryCheck::kNotLibrary},
      {"cut short", [](std::vector<std::uint8_t>& b) { b.pop_back(); }, LibraryCheck::kDamaged},
      {"bytes after the last member", [](std::vector<std::uint8_t>& b) { b.push_back(0); }, LibraryCheck::kDamaged},
      {"absurd count", [](std::vector<std::uint8_t>& b) { b[8] = 0xFF; b[9] = 0xFF; }, LibraryCheck::kDamaged},
      {"directory past the end", [](std::vector<std::uint8_t>& b) { b[8] = 9; }, LibraryCheck::kDamaged},
      {"member past the end", [](std::vector<std::uint8_t>& b) { SetU32(b, 16 + 24 + 20, 1000); }, LibraryCheck::kDamaged},
      {"overlapping members", [](std::vector<std::uint8_t>& b) { SetU32(b, 16 + 24 + 16, 66); }, LibraryCheck::kDamaged},
      {"member inside the directory", [](std::vector<std::uint8_t>& b) { SetU32(b, 16 + 16, 20); }, LibraryCheck::kDamaged},
      {"lower-case name", [](std::vector<std::uint8_t>& b) { b[16] = 'a'; }, LibraryCheck::kDamaged},
      {"name with a path", [](std::vector<std::uint8_t>& b) { b[17] = '\\'; }, LibraryCheck::kDamaged},
      {"two members of one name", [](std::vector<std::uint8_t>& b) { b[16 + 24] = 'A'; }, LibraryCheck::kDamaged},
      {"bytes after the name", [](std::vector<std::uint8_t>& b) { b[16 + 14] = 1; }, LibraryCheck::kDamaged},
      {"a member without a name", [](std::vector<std::uint8_t>& b) { std::fill_n(b.begin() + 16, 13, 0); },
       LibraryCheck::kDamaged},
      {"size field", [](std::vector<std::uint8_t>& b) { b[12] ^= 1; }, LibraryCheck::kDamaged},
  };
  // Each case starts from a fresh copy, so one damage cannot hide another. The offsets are written
  // as sums: 16 + 24 + 16 is the offset field of the second entry, and 66 put there falls inside
  // the first member's bytes 64 to 67.
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bad = good;
    c.damage(bad);
    std::vector<imaging::LibraryMember> members;
    EXPECT_EQ(imaging::DecodeLibrary(bad, members), c.expected) << c.what;
  }
  std::vector<imaging::LibraryMember> members;
  // Ten bytes hold the whole signature but not the 16-byte header, and that counts as no library
  // rather than a damaged one.
  EXPECT_EQ(imaging::DecodeLibrary(std::span(good.data(), 10), members), LibraryCheck::kNotLibrary);
}

class LibraryKitTest : public kit_test::KitTest {
 protected:
  void PutLibrary(const std::string& name, const std::vector<NamedBytes>& members) {
    const auto bytes = Library(members);
    Put(name, std::string(bytes.begin(), bytes.end()));
  }
  // Encodes with the palette as it stands at the time of the call, so a test that wants other
  // colours must set them first.
  std::vector<std::uint8_t> PictureBytes(int w, int h) {
    return imaging::EncodePcx(Pattern(w, h), palette_);
  }
};

TEST_F(LibraryKitTest, MembersAreFoundMeasuredAndShownOnEitherPage) {
  // Steps of 4 give sixteen different EGA colour numbers, 0 to 60. This has to come before the
  // pictures are encoded, since the header check below expects this palette back.
  for (int i = 0; i < 16; ++i) palette_[static_cast<std::size_t>(i)] = pc::EgaColourToRgb(static_cast<std::uint8_t>(i * 4));
  PutLibrary("IMAGES/PRM_3.LIB", {{"README.TXT", Bytes("not a picture")},
                                  {"P_312.PCC", PictureBytes(30, 20)},
                                  {"P_313.PCC", PictureBytes(7, 5)}});
  imaging::LibraryMember m;
  // The file was put under a forward slash and in capitals; the lookup uses a backslash and small
  // letters and must still find it.
  ASSERT_EQ(imaging::FindLibraryMember("IMAGES\\prm_3.lib", "p_312.pcc", m), imaging::kKitOk);
  EXPECT_EQ(m.length, PictureBytes(30, 20).size());
  int w = 0, h = 0;
  ASSERT_EQ(imaging::MeasureLibraryMember("IMAGES\\PRM_3.LIB", "P_313.PCC", w, h), imaging::kKitOk);
  EXPECT_EQ(w, 7);
  EXPECT_EQ(h, 5);
  imaging::PcxHeader header;
  ASSERT_EQ(imaging::ReadLibraryPcxHeader("IMAGES\\PRM_3.LIB", "P_312.PCC", header), imaging::kKitOk);
  EXPECT_EQ(imaging::PaletteOf(header), palette_);
  // Twenty rows from row 340 end at row 359, so the picture runs past row 349 on page 1.
  ASSERT_EQ(imaging::DisplayLibraryMember(ega(), "IMAGES\\PRM_3.LIB", "P_312.PCC", 5, 340, 1), imaging::kKitOk);
  const imaging::PcxPixels p = Pattern(30, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(ega().PixelAt(1, 5 + x, 340 + y), p.At(x, y)) << x << "," << y;
  // The member is found, so the status speaks of the picture and not of a missing member.
  EXPECT_EQ(imaging::DisplayLibraryMember(ega(), "IMAGES\\PRM_3.LIB", "README.TXT", 0, 0), imaging::kKitBadPicture);
  std::vector<std::uint8_t> text;
  ASSERT_EQ(imaging::ReadLibraryMember("IMAGES\\PRM_3.LIB", "readme.txt", text), imaging::kKitOk);
  EXPECT_EQ(text, Bytes("not a picture"));
}

TEST_F(LibraryKitTest, MissingMembersMissingAndDamagedLibraries) {
  PutLibrary("A.LIB", {{"P_1.PCC", PictureBytes(8, 8)}});
  imaging::LibraryMember m;
  EXPECT_EQ(imaging::FindLibraryMember("A.LIB", "P_2.PCC", m), imaging::kKitNoMember);
  EXPECT_EQ(imaging::DisplayLibraryMember(ega(), "A.LIB", "P_2.PCC", 0, 0), imaging::kKitNoMember);
  EXPECT_EQ(imaging::FindLibraryMember("NONE.LIB", "P_1.PCC", m), imaging::kKitFileError);
  EXPECT_EQ(imaging::FindLibraryMember("..\\..\\A.LIB", "P_1.PCC", m), imaging::kKitFileError);  // never off the drive
  // Three bytes less leave the directory whole but contradict the stored size, which spoils the
  // library even for a lookup that would not read the data.
  std::string cut = Get("A.LIB");
  cut.resize(cut.size() - 3);
  Put("CUT.LIB", cut);
  EXPECT_EQ(imaging::FindLibraryMember("CUT.LIB", "P_1.PCC", m), imaging::kKitBadLibrary);
  EXPECT_EQ(imaging::DisplayLibraryMember(ega(), "CUT.LIB", "P_1.PCC", 0, 0), imaging::kKitBadLibrary);
  const auto picture = PictureBytes(8, 8);
  // A bare PCX file lacks the signature. The kit gives it the same status as a cut library,
  // although the decoder tells the two apart.
  Put("PIC.LIB", std::string(picture.begin(), picture.end()));
  EXPECT_EQ(imaging::FindLibraryMember("PIC.LIB", "P_1.PCC", m), imaging::kKitBadLibrary);
  for (int y = 0; y < 8; ++y) EXPECT_EQ(ega().PixelAt(0, 0, y), 0);  // nothing was drawn
}

}  // namespace

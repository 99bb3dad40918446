// Picture libraries: the codec, the kit's reads and folian's commands on any
// bytes. A library that decodes is written back byte for byte by its own
// members and reads the same through the kit; one that does not is refused
// by every command of folian and stays as it was; adding a file to one that
// decodes keeps every member and adds the file.
#include <algorithm>
#include <string>
#include <vector>

#include "folian/folian.h"
#include "fuzz/support/fuzz_support.h"
#include "imaging/picture_library.h"
#include "pc/dos/console.h"
#include "pc/video/program_screen.h"

namespace {

int Folian(const std::vector<std::string>& args) {
  folian::FileSteps steps;
  return folian::RunFolian(args, steps);
}

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::UseMachine();
  // The drive outlives one input, so files that earlier inputs left must go before this one puts
  // its own.
  fuzz::ClearDrive();
  const std::span<const std::uint8_t> file(data, size);
  std::vector<imaging::LibraryMember> members;
  const imaging::LibraryCheck check = imaging::DecodeLibrary(file, members);
  fuzz::PutFile("L.LIB", file);
  fuzz::PutFile("NEW.TXT", std::string_view("new member"));
  std::vector<imaging::LibraryMember> through_kit;
  const imaging::KitResult kit = imaging::ReadLibraryDirectory("L.LIB", through_kit);
  if (check != imaging::LibraryCheck::kOk) {
    FUZZ_CHECK(kit == imaging::kKitBadLibrary, "the kit refuses what the codec refuses");
    // The commands a and m are given NEW.TXT to put into the library, while e and d are given the
    // pattern *.* over its members. All four run on the same drive one after another, so the
    // checks below hold for their combined effect.
    for (const char* command : {"e", "d", "a", "m"})
      FUZZ_CHECK(Folian({command, "/m", "L.LIB", command[0] == 'a' || command[0] == 'm' ? "NEW.TXT" : "*.*", "swap"}) ==
                     folian::kDamagedLibrary,
                 "folian refuses a damaged library");
    FUZZ_CHECK(fuzz::ReadHostFile(fuzz::DriveRoot() / "L.LIB") == fuzz::Text(file), "a refused library stays as it was");
    // A successful m deletes its source file, so finding the text still there shows that the move
    // gave up before that step.
    FUZZ_CHECK(fuzz::ReadHostFile(fuzz::DriveRoot() / "NEW.TXT") == "new member", "nothing was moved into it");
    return 0;
  }
  FUZZ_CHECK(kit == imaging::kKitOk && through_kit.size() == members.size(), "the kit reads what the codec reads");
  std::vector<imaging::NamedBytes> named;
  // The slices use offset and length with no bounds check of their own; they rely on a decode that
  // returned kOk having kept both inside the file.
  for (const imaging::LibraryMember& m : members)
    named.push_back({m.name, {file.begin() + m.offset, file.begin() + m.offset + m.length}});
  std::vector<std::uint8_t> again;
  // The four-iterator form of std::equal compares the lengths too, so bytes of the input that
  // belong to no member would fail here. The encoder must run first, since it fills again.
  FUZZ_CHECK(imaging::EncodeLibrary(named, again) && std::equal(again.begin(), again.end(), file.begin(), file.end()),
             "a library is written back byte for byte by its members");
  // Four members at most are read and drawn, which bounds the cost of a library with many. Drawing
  // has no result to compare; it only has to return.
  for (std::size_t i = 0; i < std::min<std::size_t>(named.size(), 4); ++i) {
    std::vector<std::uint8_t> bytes;
    FUZZ_CHECK(imaging::ReadLibraryMember("L.LIB", named[i].name, bytes) == imaging::kKitOk && bytes == named[i].bytes,
               "a member reads as stored");
    imaging::DisplayLibraryMember(pc::ThisEga(), "L.LIB", named[i].name, 0, 0, 1);
  }
  // Looked up before the command changes the library, because it decides the expected count: three
  // members become four without a NEW.TXT among them and stay three with one.
  const bool had_new = imaging::FindMember(members, "NEW.TXT") != nullptr;
  const int added = Folian({"m", "/m", "L.LIB", "NEW.TXT", "swap"});
  std::vector<imaging::LibraryMember> after;
  const std::string written = fuzz::ReadHostFile(fuzz::DriveRoot() / "l.lib");
  // With exactly kMaxMembers members a refusal passes if NEW.TXT is new, but not if it is already
  // there, since replacing needs no further place.
  if (added != folian::kDone) {
    FUZZ_CHECK(named.size() + (had_new ? 0 : 1) > imaging::kMaxMembers, "only a full library refuses a member");
    return 0;
  }
  FUZZ_CHECK(imaging::DecodeLibrary(Bytes(written), after) == imaging::LibraryCheck::kOk, "the new library reads");
  FUZZ_CHECK(after.size() == named.size() + (had_new ? 0 : 1), "one member more, or one replaced");
  for (const imaging::NamedBytes& m : named) {
    // Members are matched by name because their offsets may differ in the rewritten library.
    const imaging::LibraryMember* kept = imaging::FindMember(after, m.name);
    FUZZ_CHECK(kept != nullptr, "every member stays");
    // An old NEW.TXT was replaced, so its former bytes are not expected. For the others compare
    // also fails when the stored length differs from that of the old bytes.
    if (m.name != "NEW.TXT")
      FUZZ_CHECK(written.compare(kept->offset, kept->length, fuzz::Text(m.bytes)) == 0, "with its bytes");
  }
  FUZZ_CHECK(fuzz::ReadHostFile(fuzz::DriveRoot() / "new.txt").empty() &&
                 fuzz::ReadHostFile(fuzz::DriveRoot() / "NEW.TXT").empty(),
             "the moved file is gone");
  return 0;
}

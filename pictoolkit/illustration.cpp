/*
 * Fetches a numbered picture through an external program and shows it. The number and kind yield a
 * member and a library name, a DOS command extracts the member into the current directory, and the
 * kit displays that file on page 1. The file is deleted before and after, and a result other than
 * kKitOk leads to the edition's own drawing or the two messages.
 */
#include "pictoolkit/illustration.h"

#include "pc/dos/dos.h"
#include "pc/dos/exec.h"
#include "pictoolkit/config_path.h"
#include "pictoolkit/whole_picture.h"

namespace pictoolkit {

namespace {

struct KindNames {
  const char* member_prefix;
  const char* library_prefix;
};
// Indexed by kind - 1, so the rows must stay in the order of the kind numbers.
constexpr KindNames kKindNames[] = {{"p_", "prm_"}, {"k_", "elc_"}, {"std_", "std_"}};

const KindNames* NamesOf(int n, int kind) {
  return n >= 0 && kind >= kPrincipalPicture && kind <= kStandardPicture ? &kKindNames[kind - 1] : nullptr;
}

constexpr int kNoIllustration1 = 1077;
constexpr int kNoIllustration2 = 1078;

// A library path the interpreter takes as one plain argument: a DOS path
// without blanks, wildcards or redirection, inside the drive.
bool IsPlainPath(const std::string& path) {
  pc::dos::DosPath parsed;
  return path.find_first_of(" \t<>|\"") == std::string::npos &&
         pc::dos::ParsePath(path, pc::dos::CurrentParts(), false, parsed) == pc::dos::kOk;
}

}  // namespace

std::string IllustrationMember(int n, int kind) {
  const KindNames* names = NamesOf(n, kind);
  return names ? names->member_prefix + std::to_string(n) + ".pcc" : std::string();
}

std::string IllustrationLibrary(int n, int kind) {
  const KindNames* names = NamesOf(n, kind);
  // Integer division groups the numbers by hundreds: principal picture 57 gives prm_0.lib, picture
  // 100 gives prm_1.lib.
  return names ? names->library_prefix + std::to_string(n / 100) + ".lib" : std::string();
}

int ShowIllustration(ToolkitState& kit, pc::dos::File& settings, int x, int y, int n, int kind,
                     const IllustrationEdition& edition) {
  const std::string member = IllustrationMember(n, kind);
  int result = imaging::kKitFileError;
  if (!member.empty()) {
    BuildConfigPath(kit, settings, "IMAGES", "", edition.library_field);
    const std::string library = kit.path_buffer + IllustrationLibrary(n, kind);
    // A member left by an earlier run must not pass for this extraction.
    pc::dos::Delete(member);
    if (IsPlainPath(library)) {
      // The command's own result is not read; success is judged by whether the member can then be
      // displayed, which is why the earlier delete matters.
      pc::dos::System("Folian e /m " + library + " " + member + " swap");
      result = DisplayWholePcx(kit.ega, member, 0, 0, 1);
    }
    pc::dos::Delete(member);
  }
  if (result == imaging::kKitOk) return 1;
  if (edition.show_missing) {
    edition.show_missing(kit, x, y);
    return 0;
  }
  const ProgramServices& s = kit.services;
  if (s.draw_message) {
    s.draw_message(x + 65, y + 100, kNoIllustration1, 2);
    s.draw_message(x + 65, y + 120, kNoIllustration2, 2);
  }
  return 0;
}

}  // namespace pictoolkit

// DOS names and paths typed by users and built from file names: a parsed
// name is in its 8.3 form and parses to itself again; a parsed path never
// leaves the drive's root, its text parses back to the same path, and a
// name matches the mask made of itself.
#include <string>
#include <vector>

#include "fuzz/support/fuzz_support.h"
#include "pc/dos/dos_name.h"

using namespace pc::dos;

namespace {

void CheckName(std::string_view text, bool wildcards) {
  DosName name;
  if (!ParseName(text, wildcards, name)) return;
  FUZZ_CHECK(name.name.size() <= 8 && name.ext.size() <= 3, "a name is cut to 8.3");
  DosName again;
  FUZZ_CHECK(ParseName(name.Text(), wildcards, again) && again == name, "a name's text parses to the same name");
  if (!name.HasWildcards()) FUZZ_CHECK(MatchesMask(name, name), "a name matches itself as a mask");
  DosName any;
  ParseName("*.*", true, any);
  FUZZ_CHECK(MatchesMask(any, name), "*.* matches every name");
  const DosName target = ApplyPattern(name, name);
  FUZZ_CHECK(target.name.size() <= 8 && target.ext.size() <= 3, "a pattern's target is an 8.3 name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto parts = fuzz::SplitFiles(data, size, 2);
  const std::string_view path = fuzz::Text(parts[0]);
  CheckName(path, false);
  CheckName(path, true);

  const std::vector<std::string> current = {"SYSTEM", "TASK"};
  for (const bool wildcards : {false, true}) {
    DosPath parsed;
    if (ParsePath(path, current, wildcards, parsed) != kOk) continue;
    for (const auto& part : parsed.parts) {
      DosName n;
      FUZZ_CHECK(ParseName(part, wildcards, n) && n.Text() == part, "each part of a path is a DOS name");
      FUZZ_CHECK(part != "." && part != "..", "a path never holds . or .. after parsing");
    }
    DosPath again;
    FUZZ_CHECK(ParsePath(parsed.Text(), {}, wildcards, again) == kOk && again.parts == parsed.parts &&
                   again.wildcard_leaf == parsed.wildcard_leaf,
               "a path's text parses to the same path");
  }

  // A source name under the second part as a wildcard pattern.
  DosName pattern, source;
  if (ParseName(fuzz::Text(parts[1]), true, pattern) && ParseName(path, false, source)) {
    const DosName target = ApplyPattern(pattern, source);
    FUZZ_CHECK(target.name.size() <= 8 && target.ext.size() <= 3, "a pattern's target is an 8.3 name");
    FUZZ_CHECK(!target.HasWildcards(), "a pattern applied to a plain name leaves no wildcard");
  }
  return 0;
}

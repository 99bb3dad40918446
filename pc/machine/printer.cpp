// The printer device.
#include "pc/machine/printer.h"

#include <fcntl.h>

#include <string>

#include "pc/dos/dos_name.h"
#include "pc/machine/machine.h"

namespace pc::printer {

bool IsPrinterName(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  std::string_view leaf = path;
  if (cut != std::string_view::npos) {
    // "LPT1:" names the device; a colon elsewhere belongs to a drive.
    if (cut + 1 == path.size() && path[cut] == ':') {
      leaf = path.substr(0, cut);
      const auto before = leaf.find_last_of("\\/:");
      if (before != std::string_view::npos) leaf = leaf.substr(before + 1);
    } else {
      leaf = path.substr(cut + 1);
    }
  }
  const std::string upper = dos::UpperCp866(leaf.substr(0, leaf.find('.')));
  std::string_view name = upper;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name == "LPT1" || name == "PRN";
}

int OpenStream() {
  const char* file = ThisMachine().settings().printer_file;
  // Off line: a descriptor that accepts no write.
  if (*file == '\0') return open("/dev/null", O_RDONLY | O_CLOEXEC);
  return open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
}

}  // namespace pc::printer

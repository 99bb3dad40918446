// The printer on LPT1: the DOS devices "LPT1" and "PRN" write to the run's
// printer file, appending byte for byte. A run without a printer file has
// a printer that is off line: it opens, but every write fails.
#pragma once

#include <string_view>

namespace pc::printer {

// Whether a DOS path names the printer: LPT1 or PRN, in any directory,
// with any extension or a trailing colon ("lpt1", "C:\TASK\PRN.TXT", "LPT1:").
bool IsPrinterName(std::string_view path);

// A host descriptor (close-on-exec) for the printer stream; -1 when the
// printer file cannot be opened.
int OpenStream();

}  // namespace pc::printer

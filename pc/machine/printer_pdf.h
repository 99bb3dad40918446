// The pages of a print job as a PDF document: each dot image embedded at
// its own density as a one-bit mask, so a page shows exactly the dots the
// printer made.
#pragma once

#include <string>

#include "pc/machine/printer_pages.h"

namespace pc::printer {

// The document's bytes; false with a reason when it cannot be made.
bool JobToPdf(const PrintedJob& job, std::string& pdf, std::string& error, const Paper& paper = kA4Paper);

}  // namespace pc::printer

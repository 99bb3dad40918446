// The printer on LPT1: the DOS devices "LPT1" and "PRN" write to the run's
// printer file, appending byte for byte. A run without a printer file has
// a printer that is off line: it opens, but every write fails.
//
// What one program prints makes a print job: from its first opening of the
// printer until it ends, or until it closes the printer after a form feed.
// An ended job is rendered into a PDF of its pages in the run's page folder
// (named by the date, the time and the job's number in the run), and a line
// on standard error says where; the printer file keeps the raw stream.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pc::printer {

// Whether a DOS path names the printer: LPT1 or PRN, in any directory,
// with any extension or a trailing colon ("lpt1", "C:\TASK\PRN.TXT", "LPT1:").
bool IsPrinterName(std::string_view path);

// A host descriptor (close-on-exec) for the printer stream; -1 when the
// printer file cannot be opened. Opens a job when none is open.
int OpenStream();
// A printer descriptor is closed: a job whose stream ends in a form feed ends.
void StreamClosed();

// A program started by Exec has ended: the job it or a program it started
// opened ends.
void EndJobsAbove(int exec_depth);
// Ends the open job, if any (the first program of a run, at its end).
void EndOpenJob();

// The pages of a stream as a PDF; summary says how many pages and where a
// damaged stream ended. False when no document could be made.
bool RenderStream(std::span<const std::uint8_t> stream, std::string& pdf, std::string& summary);

}  // namespace pc::printer

// The printer device and its print jobs.
#include "pc/machine/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "pc/dos/dos_name.h"
#include "pc/machine/clock.h"
#include "pc/machine/machine.h"
#include "pc/machine/printer_pages.h"
#include "pc/machine/printer_pdf.h"

namespace pc::printer {
namespace {

// Turns what programs append to the printer file into numbered PDF files, one for each job that
// renders and can be written. OpenStream records the file's size as the start of a job;
// StreamClosed, EndJobsAbove and EndOpenJob hand the job to EndJob when it is over. EndJob reads
// the file from that start, renders the bytes through RenderStream and writes the result into the
// page folder. The job's state sits in the machine block, so there is one open job at a time.
constexpr std::uint8_t kFormFeed = 12;

std::uint64_t FileSize(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
}

// The bytes of the printer file from offset on.
bool ReadFrom(const char* path, std::uint64_t offset, std::vector<std::uint8_t>& bytes) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  std::uint8_t buffer[65536];
  off_t at = static_cast<off_t>(offset);
  for (;;) {
    const ssize_t n = pread(fd, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      // Zero is the end of the file, so an offset at or past the end succeeds with no bytes; a
      // read error returns false, perhaps with part of the data in bytes.
      return n == 0;
    }
    bytes.insert(bytes.end(), buffer, buffer + n);
    at += n;
  }
}

bool LastByteIs(const char* path, std::uint64_t from, std::uint8_t value) {
  const std::uint64_t size = FileSize(path);
  // A job that has printed nothing must not match on the byte before its start: with from 500 and
  // size 500, byte 499 belongs to an earlier job.
  if (size <= from) return false;
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::uint8_t last = 0;
  const bool got = pread(fd, &last, 1, static_cast<off_t>(size - 1)) == 1;
  close(fd);
  return got && last == value;
}

// Creates the job's file without ever replacing one: the number goes up
// past names that are taken.
int CreatePageFile(const std::string& folder, std::uint32_t number, std::string& path) {
  const clock::Date d = clock::GetDate();
  const clock::TimeOfDay t = clock::GetTime();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", d.year % 10000, d.month % 100, d.day % 100,
                t.hour % 100, t.minute % 100, t.second % 100);
  for (std::uint32_t n = number; n < number + 1000; ++n) {
    path = folder + "/" + stamp + "-" + std::to_string(n) + ".pdf";
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // O_EXCL makes the test and the creation one step. A taken name moves on to the next number;
    // another error returns -1 at once, with errno left for the caller's message.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// A write may take fewer bytes than asked, so each round resumes at done; a result of zero counts
// as failure, which keeps the loop from spinning.
bool WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

void EndJob() {
  Machine& m = ThisMachine();
  PrinterState& job = m.block().printer;
  if (job.job_open == 0) return;
  // Cleared before the steps that can fail, so a job is tried once and the next OpenStream starts
  // a new one.
  job.job_open = 0;
  const RunSettings& s = m.settings();
  if (s.page_folder[0] == '\0' || s.printer_file[0] == '\0') return;
  std::vector<std::uint8_t> bytes;
  if (!ReadFrom(s.printer_file, job.job_start, bytes) || bytes.empty()) return;
  // An empty job returns before this and uses no number; one that fails to render or be written
  // does use its number.
  const std::uint32_t number = ++job.jobs;
  std::string pdf, summary, path;
  if (!RenderStream(bytes, pdf, summary)) {
    std::fprintf(stderr, "printer: the pages of print job %u cannot be made (%s); its stream is in %s\n", number,
                 summary.c_str(), s.printer_file);
    return;
  }
  // The result is ignored because the folder may exist already; if it could not be made, creating
  // the file fails and is reported.
  mkdir(s.page_folder, 0755);
  const int fd = CreatePageFile(s.page_folder, number, path);
  const bool written = fd >= 0 && WriteAll(fd, pdf);
  // Closed even after a failed write, and checked because close can report a late write error.
  const bool closed = fd >= 0 && close(fd) == 0;
  if (!written || !closed) {
    // Saved before unlink, which can change errno; the unlink removes the incomplete PDF.
    const int why = errno;
    if (fd >= 0) unlink(path.c_str());
    std::fprintf(stderr, "printer: print job %u cannot be written into %s (%s); its stream is in %s\n", number,
                 s.page_folder, std::strerror(why), s.printer_file);
    return;
  }
  std::fprintf(stderr, "printer: print job %u, %s: %s\n", number, summary.c_str(), path.c_str());
}

}  // namespace

bool IsPrinterName(std::string_view path) {
  const auto cut = path.find_last_of("\\/:");
  std::string_view leaf = path;
  if (cut != std::string_view::npos) {
    // "LPT1:" names the device; a colon elsewhere belongs to a drive.
    if (cut + 1 == path.size() && path[cut] == ':') {
      // With "C:\LPT1:" the last separator is the final colon, so the leaf is first "C:\LPT1" and
      // a second search cuts it to "LPT1".
      leaf = path.substr(0, cut);
      const auto before = leaf.find_last_of("\\/:");
      if (before != std::string_view::npos) leaf = leaf.substr(before + 1);
    } else {
      leaf = path.substr(cut + 1);
    }
  }
  // The name ends at the first dot and then loses trailing spaces, so "PRN .TXT" still matches.
  const std::string upper = dos::UpperCp866(leaf.substr(0, leaf.find('.')));
  std::string_view name = upper;
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return name == "LPT1" || name == "PRN";
}

int OpenStream() {
  Machine& m = ThisMachine();
  const char* file = m.settings().printer_file;
  // Off line: a descriptor that accepts no write.
  if (*file == '\0') return open("/dev/null", O_RDONLY | O_CLOEXEC);
  const int fd = open(file, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  PrinterState& job = m.block().printer;
  // Further openings while a job is open join it and leave its start and depth alone. The size is
  // taken before the descriptor is handed out, so the job's first byte lies at job_start.
  if (fd >= 0 && job.job_open == 0) {
    job.job_open = 1;
    job.job_depth = m.block().exec_depth;
    job.job_start = FileSize(file);
  }
  return fd;
}

// Without a final form feed the job stays open, so a program that reopens the printer for each
// line still makes one job.
void StreamClosed() {
  Machine& m = ThisMachine();
  const PrinterState& job = m.block().printer;
  if (job.job_open != 0 && LastByteIs(m.settings().printer_file, job.job_start, kFormFeed)) EndJob();
}

void EndJobsAbove(int exec_depth) {
  const PrinterState& job = ThisMachine().block().printer;
  // A job opened at depth 2 ends when exec_depth is 1, while one opened at depth 1 belongs to the
  // program still running and goes on.
  if (job.job_open != 0 && job.job_depth > exec_depth) EndJob();
}

void EndOpenJob() { EndJob(); }

bool RenderStream(std::span<const std::uint8_t> stream, std::string& pdf, std::string& summary) {
  const PrintedJob job = ReadPrinterStream(stream);
  // On failure summary carries the reason from JobToPdf; on success it is replaced by the page
  // count. A cut stream still returns true, with the fault told in summary.
  if (!JobToPdf(job, pdf, summary)) return false;
  summary = std::to_string(job.pages.size()) + (job.pages.size() == 1 ? " page" : " pages");
  if (job.unknown_escapes > 0)
    summary += ", " + std::to_string(job.unknown_escapes) + " unknown escape sequence" +
               (job.unknown_escapes == 1 ? "" : "s") + " skipped";
  if (job.fault == StreamFault::kImageCut)
    summary += ", its stream ends inside a bit image at byte " + std::to_string(job.fault_offset);
  else if (job.fault == StreamFault::kCommandCut)
    summary += ", its stream ends inside an escape sequence at byte " + std::to_string(job.fault_offset);
  return true;
}

}  // namespace pc::printer

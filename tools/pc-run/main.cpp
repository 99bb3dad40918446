// pc-run: runs a program of the suite on a headless PC (or in a window
// with --window) and plays a script against it.
//
//   pc-run --run FOLDER [--script FILE] [--drive DIR] [--programs DIR]
//          [--cd DOSDIR] [--timeout SECONDS] [--time "YYYY-MM-DD HH:MM:SS"]
//          [--no-mouse] [--window] PROGRAM [ARGUMENTS...]
//   pc-run --keys      prints the key names a script's "key" command takes
//   pc-run --render-printer FILE OUT.pdf
//                      renders a printer file of a run (its whole stream as one
//                      job) into OUT.pdf; exits with 0, or 1 after a message
//
// Exits with the program's exit code, or 125 when the run failed.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "pc/input/key_table.h"
#include "pc/machine/printer.h"
#include "runner.h"
#include "script.h"

#ifndef QUARTEX_PROGRAM_DIR
#define QUARTEX_PROGRAM_DIR ""
#endif

namespace {

// The printer file's pages into out; the old out stays until the new one is whole.
int RenderPrinter(const std::string& file, const std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "pc-run: cannot read the printer file %s\n", file.c_str());
    return 1;
  }
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    std::fprintf(stderr, "pc-run: cannot read the printer file %s\n", file.c_str());
    return 1;
  }
  std::string pdf, summary;
  if (!pc::printer::RenderStream(bytes, pdf, summary)) {
    std::fprintf(stderr, "pc-run: the pages of %s cannot be made (%s)\n", file.c_str(), summary.c_str());
    return 1;
  }
  std::string temporary = out + ".XXXXXX";
  const int fd = mkstemp(temporary.data());
  bool written = fd >= 0;
  for (std::size_t done = 0; written && done < pdf.size();) {
    const ssize_t n = write(fd, pdf.data() + done, pdf.size() - done);
    written = n > 0;
    if (written) done += static_cast<std::size_t>(n);
  }
  if (fd >= 0 && close(fd) != 0) written = false;
  if (!written || std::rename(temporary.c_str(), out.c_str()) != 0) {
    if (fd >= 0) std::remove(temporary.c_str());
    std::fprintf(stderr, "pc-run: cannot write %s\n", out.c_str());
    return 1;
  }
  std::printf("%s: %s\n", out.c_str(), summary.c_str());
  return 0;
}

int Usage(const char* why) {
  std::fprintf(stderr, "pc-run: %s\n", why);
  std::fprintf(stderr,
               "usage: pc-run --run FOLDER [--script FILE] [--drive DIR] [--programs DIR] [--cd DOSDIR]\n"
               "              [--timeout SECONDS] [--time \"YYYY-MM-DD HH:MM:SS\"] [--no-mouse] [--window]\n"
               "              PROGRAM [ARGUMENTS...]\n"
               "       pc-run --keys\n"
               "       pc-run --render-printer FILE OUT.pdf\n");
  return pcrun::kRunFailed;
}

// The key names of scripts, with the forms they take.
int PrintKeys() {
  std::printf("Keys of a script's \"key\" command (any case; prefixes Ctrl-, Alt-, Shift-):\n");
  for (const std::string& name : pc::keys::KeyNames()) std::printf("  %s\n", name.c_str());
  std::printf("  and any single character that a key types (a, Z, 7, ;)\n");
  return 0;
}

// The run folder as an absolute path, made when missing: the programs
// change their directory, the logs must land in the same place.
bool MakeRunFolder(std::string& folder) {
  mkdir(folder.c_str(), 0700);
  char resolved[PATH_MAX];
  if (realpath(folder.c_str(), resolved) == nullptr) return false;
  folder = resolved;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--keys") return PrintKeys();
  if (argc >= 2 && std::string(argv[1]) == "--render-printer") {
    if (argc != 4) return Usage("--render-printer takes a printer file and the PDF to write");
    return RenderPrinter(argv[2], argv[3]);
  }
  pcrun::RunOptions o;
  o.program_folder = QUARTEX_PROGRAM_DIR;
  std::string script_path;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--", 0) != 0) break;
    const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (a == "--window") o.window = true;
    else if (a == "--no-mouse") o.no_mouse = true;
    else if ((v = value()) == nullptr) return Usage(("missing value of " + a).c_str());
    else if (a == "--run") o.run_folder = v;
    else if (a == "--script") script_path = v;
    else if (a == "--drive") o.drive_root = v;
    else if (a == "--programs") o.program_folder = v;
    else if (a == "--cd") o.directory = v;
    else if (a == "--timeout") {
      char* end = nullptr;
      const double s = std::strtod(v, &end);
      if (*end != '\0' || !(s > 0 && s <= 3600)) return Usage("--timeout takes seconds, up to 3600");
      o.timeout_ms = static_cast<int>(s * 1000);
    } else if (a == "--time") {
      std::tm t{};
      const char* end = strptime(v, "%Y-%m-%d %H:%M:%S", &t);
      if (end == nullptr || *end != '\0') return Usage("--time takes \"YYYY-MM-DD HH:MM:SS\"");
      o.start_time = static_cast<std::int64_t>(timegm(&t));
    } else {
      return Usage(("unknown option " + a).c_str());
    }
  }
  if (i >= argc) return Usage("no program named");
  if (o.run_folder.empty()) return Usage("no run folder (--run)");
  if (!MakeRunFolder(o.run_folder)) return Usage(("cannot make the run folder " + o.run_folder).c_str());
  o.program = argv[i++];
  for (; i < argc; ++i) o.arguments.emplace_back(argv[i]);

  std::vector<pcrun::Command> script;
  if (!script_path.empty()) {
    std::ifstream in(script_path, std::ios::binary);
    if (!in) return Usage(("cannot read the script " + script_path).c_str());
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!pcrun::ParseScript(text.str(), script, error)) {
      std::fprintf(stderr, "pc-run: %s: %s\n", script_path.c_str(), error.c_str());
      return pcrun::kRunFailed;
    }
  }
  return pcrun::Run(o, script);
}

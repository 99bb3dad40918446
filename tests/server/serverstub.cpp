// A stand-in for the programs the server runs, started under their names
// (qtx1, solver, taverlin, command). It appends what it sees to C:\STUBLOG.TXT
// (its name, arguments, DOS directory, the request block in hex and its own
// parameters) and pushes the request that C:\STUB.TXT holds for its n-th run.
#include "pc/dos/dos.h"
#include "pc/dos/dos_file.h"
#include "pc/machine/interrupts.h"
#include "pc/machine/machine.h"
#include "toolkit/request_client.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadAll(const char* path) {
  pc::dos::File f;
  std::string text;
  if (f.Open(path, pc::dos::OpenMode::kRead) != pc::dos::kOk) return text;
  char buffer[4096];
  std::size_t got = 0;
  while (f.Read(buffer, sizeof buffer, got) == pc::dos::kOk && got > 0) text.append(buffer, got);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  pc::ThisMachine();
  std::string self = argv[0];
  self = self.substr(self.rfind('/') + 1);
  std::string args;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) args += ' ';
    args += argv[i];
  }

  // Which run of this program this is.
  int run = 0;
  std::istringstream log(ReadAll("C:\\STUBLOG.TXT"));
  for (std::string line; std::getline(log, line);)
    if (line.rfind(self + "\t", 0) == 0) ++run;

  std::string hex = "-";
  if (auto block = toolkit::ServerRequestBlock()) {
    hex.clear();
    const std::uint8_t* bytes = pc::ThisMachine().Resolve(pc::GetDataVector(0xF2), formats::kRequestBlockSize);
    char two[3];
    for (std::size_t i = 0; i < formats::kRequestBlockSize; ++i) {
      std::snprintf(two, sizeof two, "%02x", bytes[i]);
      hex += two;
    }
  }
  std::array<std::uint8_t, 6> params{9, 9, 9, 9, 9, 9};
  toolkit::ReadOwnParams(params);
  std::string p;
  for (const auto v : params) p += std::to_string(v) + ",";

  pc::dos::File out;
  if (out.Append("C:\\STUBLOG.TXT") == pc::dos::kOk) {
    const std::string line = self + "\t" + args + "\t" + pc::dos::CurrentDirectory() + "\t" + hex + "\t" + p + "\n";
    std::size_t written = 0;
    out.Write(line.data(), line.size(), written);
    out.Close();
  }

  // C:\STUB.TXT: "name op [p1 .. p5]" lines; the n-th line of a name is its n-th run.
  std::istringstream actions(ReadAll("C:\\STUB.TXT"));
  int seen = 0;
  for (std::string line; std::getline(actions, line);) {
    std::istringstream fields(line);
    std::string name;
    int op = 0;
    int q[5] = {0, 0, 0, 0, 0};
    if (!(fields >> name >> op) || name != self) continue;
    if (seen++ != run) continue;
    for (int& v : q) fields >> v;
    toolkit::PushRequest(static_cast<std::int8_t>(op), static_cast<std::uint8_t>(q[0]), static_cast<std::uint8_t>(q[1]),
                         static_cast<std::uint8_t>(q[2]), static_cast<std::uint8_t>(q[3]), static_cast<std::uint8_t>(q[4]), "");
    break;
  }
  return 0;
}

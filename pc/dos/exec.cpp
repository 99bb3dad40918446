// Program execution and the DOS environment.
#include "pc/dos/exec.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cp866/cp866.h"
#include "pc/dos/console.h"
#include "pc/dos/dos.h"
#include "pc/machine/machine.h"
#include "pc/machine/printer.h"

// Runs DOS programs as host processes and reads the DOS environment held in the machine block.
// Exec resolves the name to a host executable, builds the argument and environment arrays, spawns
// the child in the host folder of the current DOS directory and waits for it. The child finds the
// same machine through a variable in its host environment, which is separate from the DOS strings
// that GetEnv searches. System is a thin layer that passes a command line to the interpreter named
// by COMSPEC.
extern char** environ;

namespace pc::dos {
namespace {

// The host environment of a child: ours, with the machine variable naming our machine.
std::vector<std::string> ChildEnvironment(const std::string& machine_name) {
  std::vector<std::string> env;
  // The '=' belongs to the prefix so that a longer variable name starting with the same text is
  // still passed on.
  const std::string prefix = std::string(kMachineVariable) + "=";
  for (char** e = environ; *e != nullptr; ++e)
    if (std::strncmp(*e, prefix.c_str(), prefix.size()) != 0) env.emplace_back(*e);
  env.push_back(prefix + machine_name);
  return env;
}

// The result points into the strings themselves, so the vector must outlive it and stay unchanged.
// The closing null is the end mark posix_spawn expects for both arrays.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void LogExec(std::string_view program, std::string_view tail, const ExecResult& r) {
  const char* log = ThisMachine().settings().exec_log;
  // An empty log path turns logging off, and a log that cannot be opened is passed over without
  // affecting the run.
  if (*log == '\0') return;
  std::FILE* f = std::fopen(log, "a");
  if (f == nullptr) return;
  const std::string code = r.error == kOk ? std::to_string(r.exit_code) : "error " + std::to_string(r.error);
  std::fprintf(f, "%s\t%s\t%s\t%s\n", Utf8FromCp866(program).c_str(), Utf8FromCp866(tail).c_str(),
               Utf8FromCp866(CurrentDirectory()).c_str(), code.c_str());
  std::fclose(f);
}

}  // namespace

std::vector<std::string> EnvironmentStrings() {
  const char* env = ThisMachine().block().environment;
  std::vector<std::string> out;
  std::size_t i = 0;
  // The block is a run of NUL-terminated strings closed by an empty one: "A=1", NUL, "B=2", NUL,
  // NUL yields two strings and stops at index 8. The size check ends the scan if no closing NUL is
  // found.
  while (i < kEnvironmentSize && env[i] != '\0') {
    const std::size_t start = i;
    while (i < kEnvironmentSize && env[i] != '\0') ++i;
    out.emplace_back(env + start, i - start);
    ++i;
  }
  return out;
}

std::string GetEnv(std::string_view name) {
  // Including the '=' keeps PATH from matching a variable such as PATHX. Only the name is compared
  // in upper case; the value comes back as stored.
  const std::string wanted = UpperCp866(name) + "=";
  for (const auto& s : EnvironmentStrings())
    if (UpperCp866(std::string_view(s).substr(0, wanted.size())) == wanted) return s.substr(wanted.size());
  return {};
}

std::vector<std::string> SplitTail(std::string_view tail) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < tail.size()) {
    while (i < tail.size() && (tail[i] == ' ' || tail[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < tail.size() && tail[i] != ' ' && tail[i] != '\t') ++i;
    if (i > start) out.emplace_back(tail.substr(start, i - start));
  }
  return out;
}

Error ResolveProgram(std::string_view program, std::string& host_path) {
  while (!program.empty() && program.back() == ' ') program.remove_suffix(1);
  const auto cut = program.find_last_of("\\/:");
  // Directory and drive are discarded, as all programs are looked up in one host folder under a
  // lower-case name without extension: "SYSTEM\QTX1.EXE" becomes "qtx1".
  const std::string_view leaf = cut == std::string_view::npos ? program : program.substr(cut + 1);
  DosName name;
  if (!ParseName(leaf, false, name) || name.name == "." || name.name == "..") return kFileNotFound;
  if (!name.ext.empty() && name.ext != "EXE" && name.ext != "COM") return kFileNotFound;
  std::string host_name;
  for (char c : name.name) host_name.push_back(static_cast<char>(LowerCp866(static_cast<std::uint8_t>(c))));
  const std::string path = std::string(ThisMachine().settings().program_folder) + "/" + Utf8FromCp866(host_name);
  struct stat st {};
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || access(path.c_str(), X_OK) != 0)
    return kFileNotFound;
  host_path = path;
  return kOk;
}

ExecResult Exec(std::string_view program, std::string_view tail, const ExecOptions& options) {
  ExecResult result;
  std::string host_path;
  std::string directory;
  if ((result.error = ResolveProgram(program, host_path)) != kOk ||
      (result.error = HostDirectory(CurrentParts(), directory)) != kOk) {
    // Callers get a single "not found" code whether the program or the current directory is
    // missing.
    if (result.error == kPathNotFound) result.error = kFileNotFound;
    LogExec(program, tail, result);
    return result;
  }
  Machine& machine = ThisMachine();
  std::vector<std::string> args = {host_path};
  for (auto& a : SplitTail(tail)) args.push_back(std::move(a));
  std::vector<std::string> env = ChildEnvironment(machine.name());
  // Taken only once args and env are complete, because a growing vector may move its strings and
  // leave these pointers dangling.
  auto argv = Pointers(args);
  auto envp = Pointers(env);

  const int stdout_fd = options.stdout_fd >= 0 ? options.stdout_fd : StdOutRedirection();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
  if (stdout_fd >= 0) posix_spawn_file_actions_adddup2(&actions, stdout_fd, STDOUT_FILENO);
  machine.block().child_stdout_redirected = stdout_fd >= 0 ? 1 : 0;

  std::int32_t& depth = machine.block().exec_depth;
  const std::int32_t own_depth = depth;
  // Raised before the spawn, since the child may already be running when posix_spawn returns.
  depth = own_depth + 1;
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, host_path.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // No child exists here, so the depth and the redirection flag set for it are taken back.
  if (rc != 0) {
    depth = own_depth;
    machine.block().child_stdout_redirected = 0;
    result.error = kNotEnoughMemory;
    LogExec(program, tail, result);
    return result;
  }
  int status = 0;
  // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A child killed by a signal has no exit code and reports 128 plus the signal number, so signal
  // 9 gives 137.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  depth = own_depth;
  printer::EndJobsAbove(own_depth);  // a job the child opened ends with it
  LogExec(program, tail, result);
  return result;
}

int System(std::string_view line) {
  const std::string comspec = GetEnv("COMSPEC");
  if (comspec.empty()) return -1;
  const ExecResult r = Exec(comspec, "/C " + std::string(line));
  return r.error == kOk ? r.exit_code : -1;
}

}  // namespace pc::dos
